#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// PBKDF2 (RFC 8018) with HMAC-SHA1. Throws CryptoError when iterations is 0
// or the derivation fails.
std::vector<uint8_t> Pbkdf2HmacSha1(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                    uint32_t iterations, size_t outLen);

}  // namespace engine
