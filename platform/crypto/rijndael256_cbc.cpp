#include "platform/crypto/rijndael256_cbc.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/rijndael256.h"

namespace engine {
namespace {

constexpr size_t kBlock = Rijndael256::kBlockSize;
using Block = std::array<uint8_t, kBlock>;

Block CheckedIv(std::span<const uint8_t> iv) {
  if (iv.size() != kBlock) {
    throw CryptoError("Rijndael-256 IV must be 32 bytes, got " + std::to_string(iv.size()));
  }
  Block block;
  std::copy(iv.begin(), iv.end(), block.begin());
  return block;
}

void XorInto(uint8_t* target, const uint8_t* source) {
  for (size_t i = 0; i < kBlock; ++i) target[i] ^= source[i];
}

}  // namespace

std::vector<uint8_t> Rijndael256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                           std::span<const uint8_t> plain) {
  const Rijndael256 cipher(key);
  Block chain = CheckedIv(iv);
  const size_t padding = kBlock - plain.size() % kBlock;
  std::vector<uint8_t> out(plain.size() + padding);
  std::copy(plain.begin(), plain.end(), out.begin());
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(plain.size()), out.end(), static_cast<uint8_t>(padding));
  for (size_t offset = 0; offset < out.size(); offset += kBlock) {
    const std::span<uint8_t, kBlock> block(out.data() + offset, kBlock);
    XorInto(block.data(), chain.data());
    cipher.EncryptBlock(block, block);
    std::copy(block.begin(), block.end(), chain.begin());
  }
  return out;
}

size_t Rijndael256CbcDecryptInPlace(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                    std::span<uint8_t> data) {
  if (data.empty() || data.size() % kBlock != 0) {
    throw CryptoError("ciphertext length " + std::to_string(data.size()) +
                      " is not a positive multiple of the 32-byte block");
  }
  const Rijndael256 cipher(key);
  Block chain = CheckedIv(iv);
  cipher.DecryptCbc(data, chain);
  const uint8_t padding = data.back();
  const bool paddingValid =
      padding >= 1 && padding <= kBlock &&
      std::all_of(data.end() - padding, data.end(), [padding](uint8_t b) { return b == padding; });
  if (!paddingValid) throw CryptoError("bad padding");
  return data.size() - padding;
}

std::vector<uint8_t> Rijndael256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                           std::span<const uint8_t> cipher) {
  std::vector<uint8_t> out(cipher.begin(), cipher.end());
  out.resize(Rijndael256CbcDecryptInPlace(key, iv, out));
  return out;
}

}  // namespace engine
