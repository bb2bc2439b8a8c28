#include "platform/crypto/pbkdf2.h"

#include <openssl/evp.h>

#include "platform/crypto/crypto_error.h"

namespace engine {

std::vector<uint8_t> Pbkdf2HmacSha1(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                    uint32_t iterations, size_t outLen) {
  if (iterations == 0) throw CryptoError("PBKDF2 needs at least one iteration");
  std::vector<uint8_t> out(outLen);
  // OpenSSL rejects a null salt pointer even for an empty salt.
  static const unsigned char kNothing = 0;
  const int ok = PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(password.empty() ? &kNothing : password.data()),
                                        static_cast<int>(password.size()), salt.empty() ? &kNothing : salt.data(),
                                        static_cast<int>(salt.size()), static_cast<int>(iterations),
                                        static_cast<int>(outLen), out.data());
  if (ok != 1) throw CryptoError("PBKDF2-HMAC-SHA1 derivation failed");
  return out;
}

}  // namespace engine
