#include "platform/crypto/secure_random.h"

#include <openssl/rand.h>

#include "platform/crypto/crypto_error.h"

namespace engine {

std::vector<uint8_t> SecureRandomBytes(size_t n) {
  std::vector<uint8_t> bytes(n);
  if (n > 0 && RAND_bytes(bytes.data(), static_cast<int>(n)) != 1) {
    throw CryptoError("the secure random source failed");
  }
  return bytes;
}

}  // namespace engine
