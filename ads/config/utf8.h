#pragma once

#include <string>
#include <string_view>

namespace game {

// True when text is well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Decodes bytes as UTF-8 without failing: each maximal ill-formed subpart
// (a bad byte, or the start of a sequence cut short) becomes one U+FFFD, so a
// stray Latin-1 byte in a configuration costs one character, not the file.
std::string ReplaceInvalidUtf8(std::string_view text);

}  // namespace game
