#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The configuration stage being read: the file shipped with the app, the
// account-wide file, the game-specific file.
enum class XMLType { local = 0, Acount = 1, Global = 2 };

// "t-rule": true when the value contains "t" or "T" anywhere ("true", "T"),
// otherwise false ("yes", "1", "").
bool TRule(std::string_view value);

// "f-rule": false when the value contains "f" or "F" anywhere ("false", "F"),
// otherwise true ("no", "0", "").
bool FRule(std::string_view value);

// A decimal integer with optional sign and surrounding white space; 0 when
// the text does not parse or does not fit in 32 bits.
int32_t ParseConfigInt(std::string_view value);

// As ParseConfigInt, but nullopt where that gives 0 for unusable text.
std::optional<int32_t> TryParseConfigInt(std::string_view value);

}  // namespace game
