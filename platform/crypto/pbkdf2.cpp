#include "platform/crypto/pbkdf2.h"

// The one-block SHA-1 interface lets the HMAC key pads be absorbed once per
// password; OpenSSL 3 marks it deprecated in favour of EVP, whose contexts
// cannot be copied without an allocation.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/crypto/crypto_error.h"

namespace engine {

namespace {

constexpr size_t kBlock = SHA_CBLOCK;          // 64
constexpr size_t kDigest = SHA_DIGEST_LENGTH;  // 20
using Digest = std::array<uint8_t, kDigest>;

// HMAC-SHA1 with the inner and outer pad states computed once per key, so
// that each PBKDF2 iteration costs two SHA-1 compressions and no key setup.
class HmacSha1 {
 public:
  explicit HmacSha1(std::span<const uint8_t> key) {
    std::array<uint8_t, kBlock> block{};
    if (key.size() > kBlock) {
      SHA1(key.data(), key.size(), block.data());
    } else if (!key.empty()) {
      std::memcpy(block.data(), key.data(), key.size());
    }
    std::array<uint8_t, kBlock> pad;
    for (size_t i = 0; i < kBlock; ++i) pad[i] = block[i] ^ 0x36;
    SHA1_Init(&inner_);
    SHA1_Update(&inner_, pad.data(), kBlock);
    for (size_t i = 0; i < kBlock; ++i) pad[i] = block[i] ^ 0x5c;
    SHA1_Init(&outer_);
    SHA1_Update(&outer_, pad.data(), kBlock);
  }

  Digest Mac(std::span<const uint8_t> first, std::span<const uint8_t> second = {}) const {
    Digest innerDigest, out;
    SHA_CTX ctx = inner_;
    SHA1_Update(&ctx, first.data(), first.size());
    if (!second.empty()) SHA1_Update(&ctx, second.data(), second.size());
    SHA1_Final(innerDigest.data(), &ctx);
    ctx = outer_;
    SHA1_Update(&ctx, innerDigest.data(), kDigest);
    SHA1_Final(out.data(), &ctx);
    return out;
  }

 private:
  SHA_CTX inner_, outer_;
};

}  // namespace

std::vector<uint8_t> Pbkdf2HmacSha1(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                    uint32_t iterations, size_t outLen) {
  if (iterations == 0) throw CryptoError("PBKDF2 needs at least one iteration");
  if (outLen / kDigest >= 0xffffffffu) throw CryptoError("PBKDF2-HMAC-SHA1 derivation failed");
  const HmacSha1 hmac(password);
  std::vector<uint8_t> out(outLen);
  for (size_t blockIndex = 1, offset = 0; offset < outLen; ++blockIndex, offset += kDigest) {
    const std::array<uint8_t, 4> counter = {static_cast<uint8_t>(blockIndex >> 24), static_cast<uint8_t>(blockIndex >> 16),
                                            static_cast<uint8_t>(blockIndex >> 8), static_cast<uint8_t>(blockIndex)};
    Digest u = hmac.Mac(salt, counter);
    Digest t = u;
    for (uint32_t i = 1; i < iterations; ++i) {
      u = hmac.Mac(u);
      for (size_t k = 0; k < kDigest; ++k) t[k] ^= u[k];
    }
    std::copy_n(t.begin(), std::min<size_t>(kDigest, outLen - offset), out.begin() + offset);
  }
  return out;
}

}  // namespace engine
