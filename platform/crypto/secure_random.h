#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// n bytes from the operating system's cryptographic random source.
// Throws CryptoError if the source fails.
std::vector<uint8_t> SecureRandomBytes(size_t n);

}  // namespace engine
