#pragma once

// libmcrypt's "rijndael-256" as an independent reference for our cipher, and
// a configuration-file encrypter built on it and on OpenSSL directly. Test and
// benchmark code only.

#include <mcrypt.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// Pads to whole 32-byte blocks with PKCS#7.
inline std::vector<uint8_t> Pkcs7Pad(std::span<const uint8_t> data) {
  std::vector<uint8_t> out(data.begin(), data.end());
  const size_t padding = 32 - data.size() % 32;
  out.insert(out.end(), padding, static_cast<uint8_t>(padding));
  return out;
}

// A libmcrypt Rijndael-256 CBC context; data must be whole blocks.
class McryptRijndael256Cbc {
 public:
  McryptRijndael256Cbc(std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    td_ = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
    if (td_ == MCRYPT_FAILED) throw std::runtime_error("libmcrypt has no rijndael-256 in cbc mode");
    std::vector<uint8_t> k(key.begin(), key.end());
    std::vector<uint8_t> v(iv.begin(), iv.end());
    if (mcrypt_generic_init(td_, k.data(), static_cast<int>(k.size()), v.data()) < 0) {
      mcrypt_module_close(td_);
      throw std::runtime_error("libmcrypt refused the key or IV");
    }
  }
  ~McryptRijndael256Cbc() {
    mcrypt_generic_deinit(td_);
    mcrypt_module_close(td_);
  }
  McryptRijndael256Cbc(const McryptRijndael256Cbc&) = delete;
  McryptRijndael256Cbc& operator=(const McryptRijndael256Cbc&) = delete;

  void Encrypt(std::span<uint8_t> data) { mcrypt_generic(td_, data.data(), static_cast<int>(data.size())); }
  void Decrypt(std::span<uint8_t> data) { mdecrypt_generic(td_, data.data(), static_cast<int>(data.size())); }

 private:
  MCRYPT td_;
};

inline std::vector<uint8_t> McryptCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                             std::vector<uint8_t> blocks) {
  McryptRijndael256Cbc(key, iv).Encrypt(blocks);
  return blocks;
}

inline std::vector<uint8_t> McryptCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                             std::vector<uint8_t> blocks) {
  McryptRijndael256Cbc(key, iv).Decrypt(blocks);
  return blocks;
}

inline std::vector<uint8_t> OpensslPbkdf2Sha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                                              int outLen) {
  std::vector<uint8_t> out(static_cast<size_t>(outLen));
  PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                         iterations, outLen, out.data());
  return out;
}

inline std::string OpensslBase64(std::span<const uint8_t> bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  text.resize(static_cast<size_t>(
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()))));
  return text;
}

// A configuration file as the game's tool would write it (Base64 of salt, IV
// and Rijndael-256-CBC ciphertext of the PKCS#7-padded text, key from
// PBKDF2-HMAC-SHA1 with 1000 iterations), made without any of our code.
// rawBlocks, when given, replaces the padded plaintext (whole blocks) so that
// tests can plant bad padding.
inline std::string McryptConfigFile(std::string_view plainText, std::string_view password,
                                    const std::vector<uint8_t>* rawBlocks = nullptr) {
  std::vector<uint8_t> salt(32);
  std::vector<uint8_t> iv(32);
  RAND_bytes(salt.data(), 32);
  RAND_bytes(iv.data(), 32);
  const std::vector<uint8_t> key = OpensslPbkdf2Sha1(password, salt, 1000, 32);
  const std::vector<uint8_t> plain(plainText.begin(), plainText.end());
  const std::vector<uint8_t> cipher = McryptCbcEncrypt(key, iv, rawBlocks ? *rawBlocks : Pkcs7Pad(plain));
  std::vector<uint8_t> file = salt;
  file.insert(file.end(), iv.begin(), iv.end());
  file.insert(file.end(), cipher.begin(), cipher.end());
  return OpensslBase64(file);
}

}  // namespace test_support
