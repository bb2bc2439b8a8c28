#pragma once

#include <stdexcept>

namespace engine {

// Thrown by the crypto layer for unusable input: a key of the wrong size,
// ciphertext that is not whole blocks, bad padding, a failing random source.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
