#include "ads/config/string_cipher.h"

#include <gtest/gtest.h>

#include "ads/config/config_defaults.h"
#include "ads/config/config_error.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/pbkdf2.h"
#include "tests/platform/crypto/mcrypt_reference.h"

using game::ConfigDecryptError;
using game::StringCipher;

namespace {

const std::string kPassword(game::kDefaultConfigPassword);

std::string DecryptError(std::string_view fileText, std::string_view password) {
  try {
    StringCipher::Decrypt(fileText, password);
  } catch (const ConfigDecryptError& error) {
    return error.what();
  }
  return "(no error)";
}

// A file made with the right password that wrongPassword cannot open. About
// one wrong key in 256 still ends in valid padding and yields garbage text;
// such files are skipped so the case does not fail by chance.
std::string FileRejecting(std::string_view wrongPassword) {
  while (true) {
    std::string file = test_support::McryptConfigFile("<r/>", kPassword);
    try {
      StringCipher::Decrypt(file, wrongPassword);
    } catch (const ConfigDecryptError&) {
      return file;
    }
  }
}

}  // namespace

TEST(StringCipher, RoundTripsUtf8TextOfAnyLength) {
  for (const std::string& text : {std::string(), std::string("<r/>"), std::string(31, 'a'), std::string(32, 'b'),
                                  std::string("<r name=\"Caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x9a\x97\"/>")}) {
    EXPECT_EQ(StringCipher::Decrypt(StringCipher::Encrypt(text, kPassword), kPassword), text);
  }
}

TEST(StringCipher, FreshSaltAndIvEachTime) {
  EXPECT_NE(StringCipher::Encrypt("<r/>", kPassword), StringCipher::Encrypt("<r/>", kPassword));
}

TEST(StringCipher, ReadsFilesMadeWithLibmcryptAndWritesFilesLibmcryptReads) {
  const std::string text = "<root><ADDIDs MaxInster_ID=\"x\"/></root>";
  EXPECT_EQ(StringCipher::Decrypt(test_support::McryptConfigFile(text, kPassword), kPassword), text);

  // Our file, taken apart and decrypted with OpenSSL's PBKDF2 and libmcrypt.
  const auto file = engine::Base64Decode(StringCipher::Encrypt(text, kPassword)).value();
  ASSERT_EQ((file.size() - 64) % 32, 0u);
  const std::vector<uint8_t> salt(file.begin(), file.begin() + 32);
  const std::vector<uint8_t> iv(file.begin() + 32, file.begin() + 64);
  const auto key = test_support::OpensslPbkdf2Sha1(kPassword, salt, 1000, 32);
  const auto padded = test_support::McryptCbcDecrypt(key, iv, {file.begin() + 64, file.end()});
  EXPECT_EQ(padded, test_support::Pkcs7Pad(std::vector<uint8_t>(text.begin(), text.end())));
}

TEST(StringCipher, DecryptFailuresSayWhatIsWrong) {
  auto base64OfZeros = [](size_t n) { return engine::Base64Encode(std::vector<uint8_t>(n)); };
  struct Case {
    const char* name;
    std::string fileText;
    std::string password;
    const char* messageContains;
  };
  const Case cases[] = {
      {"not Base64", "this is <xml/>, not Base64", kPassword, "not valid Base64"},
      {"empty", "", kPassword, "too short"},
      {"salt and IV only", base64OfZeros(64), kPassword, "too short"},
      {"one byte short of a block", base64OfZeros(95), kPassword, "too short"},
      {"not whole blocks", base64OfZeros(64 + 33), kPassword, "not whole 32-byte blocks"},
      {"wrong password", FileRejecting("vry2h7"), "vry2h7", "bad padding"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(DecryptError(c.fileText, c.password).find(c.messageContains), std::string::npos)
        << c.name << ": " << DecryptError(c.fileText, c.password);
  }
}

TEST(StringCipher, BytesThatAreNotUtf8ReadAsReplacementCharacters) {
  // A Latin-1 "\xe9" and a sequence cut short: each costs one character, not the file.
  const std::vector<uint8_t> plain = test_support::Pkcs7Pad(
      std::vector<uint8_t>{'<', 'r', ' ', 'n', '=', '"', 'C', 'a', 'f', 0xe9, ' ', 0xe2, 0x9c, '"', '/', '>'});
  EXPECT_EQ(StringCipher::Decrypt(test_support::McryptConfigFile("", kPassword, &plain), kPassword),
            "<r n=\"Caf\xef\xbf\xbd \xef\xbf\xbd\"/>");
}
