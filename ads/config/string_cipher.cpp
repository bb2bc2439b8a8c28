#include "ads/config/string_cipher.h"

#include <optional>
#include <span>
#include <string>

#include "ads/config/config_error.h"
#include "ads/config/utf8.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/crypto_error.h"
#include "platform/crypto/pbkdf2.h"
#include "platform/crypto/rijndael256_cbc.h"
#include "platform/crypto/secure_random.h"

namespace game {
namespace {

constexpr size_t kBytes = StringCipher::Keysize / 8;
constexpr size_t kBlock = 32;

std::vector<uint8_t> DeriveKey(std::string_view passPhrase, std::span<const uint8_t> salt) {
  const auto* password = reinterpret_cast<const uint8_t*>(passPhrase.data());
  return engine::Pbkdf2HmacSha1({password, passPhrase.size()}, salt, StringCipher::DerivationIterations, kBytes);
}

}  // namespace

std::string StringCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
  std::optional<std::vector<uint8_t>> decoded = engine::Base64Decode(cipherText);
  if (!decoded) throw ConfigDecryptError("not valid Base64");
  std::vector<uint8_t>& bytes = *decoded;
  if (bytes.size() < 2 * kBytes + kBlock) {
    throw ConfigDecryptError("too short: " + std::to_string(bytes.size()) +
                             " bytes, need salt, IV and at least one 32-byte block");
  }
  if ((bytes.size() - 2 * kBytes) % kBlock != 0) {
    throw ConfigDecryptError("ciphertext of " + std::to_string(bytes.size() - 2 * kBytes) +
                             " bytes is not whole 32-byte blocks");
  }
  const std::span<uint8_t> all(bytes);
  const auto key = DeriveKey(passPhrase, all.first(kBytes));
  size_t plainLength = 0;
  try {
    plainLength = engine::Rijndael256CbcDecryptInPlace(key, all.subspan(kBytes, kBytes), all.subspan(2 * kBytes));
  } catch (const engine::CryptoError&) {
    throw ConfigDecryptError("bad padding: wrong password or damaged file");
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data() + 2 * kBytes), plainLength);
  return IsValidUtf8(text) ? std::string(text) : ReplaceInvalidUtf8(text);
}

std::string StringCipher::Encrypt(std::string_view plainText, std::string_view passPhrase) {
  std::vector<uint8_t> bytes = Generate256BitsOfRandomEntropy();  // salt
  const std::vector<uint8_t> iv = Generate256BitsOfRandomEntropy();
  const auto key = DeriveKey(passPhrase, bytes);
  const auto* plain = reinterpret_cast<const uint8_t*>(plainText.data());
  const auto cipher = engine::Rijndael256CbcEncrypt(key, iv, {plain, plainText.size()});
  bytes.insert(bytes.end(), iv.begin(), iv.end());
  bytes.insert(bytes.end(), cipher.begin(), cipher.end());
  return engine::Base64Encode(bytes);
}

std::vector<uint8_t> StringCipher::Generate256BitsOfRandomEntropy() { return engine::SecureRandomBytes(kBytes); }

}  // namespace game
