#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The configuration files' cipher. A file is Base64 of salt (32 bytes), IV
// (32 bytes) and ciphertext: Rijndael with a 256-bit block and a 256-bit key
// in CBC mode with PKCS#7 padding, the key derived from the UTF-8 password
// and the salt by PBKDF2-HMAC-SHA1 with 1000 iterations. An AES routine
// (128-bit block) cannot read these files.
class StringCipher {
 public:
  StringCipher() = delete;

  static constexpr int Keysize = 256;  // bits: key, salt and IV size
  static constexpr int DerivationIterations = 1000;

  // Returns the plaintext decoded as UTF-8 (bytes that are not UTF-8 become
  // U+FFFD). Throws ConfigDecryptError on text that is not Base64, too
  // short, not whole blocks, or badly padded (wrong password or damaged data).
  static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase);

  // Fresh random salt and IV on every call, so two encryptions differ.
  static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);

  // Keysize / 8 bytes from the secure random source.
  static std::vector<uint8_t> Generate256BitsOfRandomEntropy();
};

}  // namespace game
