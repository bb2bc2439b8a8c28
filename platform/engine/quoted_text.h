// Text from outside (a command-line key, a settings value, a file name) made
// safe for one log or error line: in quotes (double unless told), with
// control bytes, quotes, backslashes and bytes outside ASCII written as
// escapes, and cut after maxBytes of the original.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::string Quoted(std::string_view text, std::size_t maxBytes = 80, char quote = '"');

// True when text is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace engine
