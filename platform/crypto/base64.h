#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
std::string Base64Encode(std::span<const uint8_t> bytes);

// Decodes standard Base64. Spaces, tabs, CR and LF anywhere are ignored; any
// other character outside the alphabet, misplaced or missing '=' padding, or
// a length that is not whole 4-character groups gives nullopt. Empty text
// decodes to no bytes.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine
