#include "platform/crypto/rijndael256.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/rijndael256_cbc.h"
#include "tests/platform/crypto/hex.h"
#include "tests/platform/crypto/mcrypt_reference.h"

using engine::CryptoError;
using engine::Rijndael256;
using test_support::FromHex;
using test_support::ToHex;

namespace {

std::vector<uint8_t> EncryptEcb(const Rijndael256& cipher, std::vector<uint8_t> block) {
  cipher.EncryptBlock(std::span<const uint8_t, 32>(block.data(), 32), std::span<uint8_t, 32>(block.data(), 32));
  return block;
}

std::vector<uint8_t> DecryptEcb(const Rijndael256& cipher, std::vector<uint8_t> block) {
  cipher.DecryptBlock(std::span<const uint8_t, 32>(block.data(), 32), std::span<uint8_t, 32>(block.data(), 32));
  return block;
}

struct KnownAnswer {
  const char* name;
  const char* key;
  const char* plain;
  const char* cipher;
};

// Published vectors for a 256-bit block: Brian Gladman's set (one plaintext
// under 128/192/256-bit keys) and the NESSIE Rijndael-256-256 set (variable
// key and variable text, single bit set).
const KnownAnswer kKnownAnswers[] = {
    {"gladman_key128", "2b7e151628aed2a6abf7158809cf4f3c",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
    {"gladman_key192", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
    {"gladman_key256", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    {"nessie_vk_bit0", "8000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "e62abce069837b65309be4eda2c0e149fe56c07b7082d3287f592c4a4927a277"},
    {"nessie_vk_bit1", "4000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "1f00b4dd622c0b2951f25970b0ed47a65f513112daca242b5292ca314917bf94"},
    {"nessie_vk_bit2", "2000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "2aa9f4be159f9f8777561281c1cc4fcd7435e6e855e222426c309838abd5ffee"},
    {"nessie_vk_bit3", "1000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "b4adf28c3a85c337aa3150e3032b941aa49f12f911221dd91a62919cad447cfb"},
    {"nessie_vt_bit0", "0000000000000000000000000000000000000000000000000000000000000000",
     "8000000000000000000000000000000000000000000000000000000000000000",
     "159a08e46e616e6e9978502010daff922eb362e77dcaaf02eaeb7354eb8b8dba"},
    {"nessie_vt_bit1", "0000000000000000000000000000000000000000000000000000000000000000",
     "4000000000000000000000000000000000000000000000000000000000000000",
     "2756ddecd7558b198962f092d7ba3eef45d9e287380aab8e852658092aa9dfa1"},
    {"nessie_vt_bit2", "0000000000000000000000000000000000000000000000000000000000000000",
     "2000000000000000000000000000000000000000000000000000000000000000",
     "87b829fb7b0c16c408151d323fcb8b56ebc0573747d46c2b47bfd533ed3273c9"},
    {"nessie_vt_bit3", "0000000000000000000000000000000000000000000000000000000000000000",
     "1000000000000000000000000000000000000000000000000000000000000000",
     "db462eec713d4cc89607dca35c4fe6e8d618c8bdacd3dd1c0a1b14e6ca8c23c6"},
};

}  // namespace

TEST(Rijndael256, KnownAnswerVectorsEncryptAndDecrypt) {
  for (const KnownAnswer& v : kKnownAnswers) {
    SCOPED_TRACE(v.name);
    const Rijndael256 cipher(FromHex(v.key));
    EXPECT_EQ(ToHex(EncryptEcb(cipher, FromHex(v.plain))), v.cipher);
    EXPECT_EQ(ToHex(DecryptEcb(cipher, FromHex(v.cipher))), v.plain);
  }
}

TEST(Rijndael256, NessieIteratedThousandTimes) {
  // Encrypting the zero block 1000 times under the bit-0 key.
  const Rijndael256 cipher(FromHex("8000000000000000000000000000000000000000000000000000000000000000"));
  std::vector<uint8_t> block(32, 0);
  for (int i = 0; i < 1000; ++i) block = EncryptEcb(cipher, block);
  EXPECT_EQ(ToHex(block), "16990d2f01f21a61678538bd10f1f231a1dcb8d4e73cddf6a33b5b5fa2368e14");
  for (int i = 0; i < 1000; ++i) block = DecryptEcb(cipher, block);
  EXPECT_EQ(block, std::vector<uint8_t>(32, 0));
}

TEST(Rijndael256, RejectsKeyAndIvOfWrongSize) {
  for (const size_t size : {0u, 8u, 20u, 28u, 33u}) {
    EXPECT_THROW(Rijndael256(std::vector<uint8_t>(size)), CryptoError) << size;
  }
  const std::vector<uint8_t> key(32);
  EXPECT_THROW(engine::Rijndael256CbcEncrypt(key, std::vector<uint8_t>(16), {}), CryptoError);
  EXPECT_THROW(engine::Rijndael256CbcDecrypt(key, std::vector<uint8_t>(31), std::vector<uint8_t>(32)), CryptoError);
}

TEST(Rijndael256Cbc, MatchesLibmcryptOnRandomKeysIvsAndLengths) {
  std::mt19937 random(20240611);
  auto randomBytes = [&](size_t n) {
    std::vector<uint8_t> bytes(n);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
  };
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 100; ++n) lengths.push_back(n);
  for (const size_t n : {127u, 128u, 129u, 1000u, 4096u, 65537u}) lengths.push_back(n);

  for (const size_t keySize : {16u, 24u, 32u}) {
    for (const size_t length : lengths) {
      SCOPED_TRACE("key " + std::to_string(keySize) + " bytes, text " + std::to_string(length) + " bytes");
      const auto key = randomBytes(keySize);
      const auto iv = randomBytes(32);
      const auto plain = randomBytes(length);

      const auto ours = engine::Rijndael256CbcEncrypt(key, iv, plain);
      const auto theirs = test_support::McryptCbcEncrypt(key, iv, test_support::Pkcs7Pad(plain));
      ASSERT_EQ(ours, theirs);
      ASSERT_EQ(engine::Rijndael256CbcDecrypt(key, iv, theirs), plain);
      ASSERT_EQ(test_support::McryptCbcDecrypt(key, iv, ours), test_support::Pkcs7Pad(plain));
    }
  }
}

TEST(Rijndael256Cbc, RejectsBadLengthAndBadPadding) {
  const std::vector<uint8_t> key(32, 7);
  const std::vector<uint8_t> iv(32, 9);
  auto blocksEndingWith = [&](std::vector<uint8_t> tail) {
    std::vector<uint8_t> plain(64 - tail.size(), 'x');
    plain.insert(plain.end(), tail.begin(), tail.end());
    return test_support::McryptCbcEncrypt(key, iv, plain);
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> cipher;
  };
  const Case cases[] = {
      {"empty", {}},
      {"short block", std::vector<uint8_t>(31)},
      {"one byte over", std::vector<uint8_t>(33)},
      {"padding byte 0", blocksEndingWith({0})},
      {"padding byte 33", blocksEndingWith({33})},
      {"padding bytes disagree", blocksEndingWith({3, 2, 3})},
      {"wrong key", engine::Rijndael256CbcEncrypt(std::vector<uint8_t>(32, 8), iv, std::vector<uint8_t>(100, 'y'))},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(engine::Rijndael256CbcDecrypt(key, iv, c.cipher), CryptoError) << c.name;
  }
  // The full-block padding case and the longest legal pad byte still pass.
  EXPECT_EQ(engine::Rijndael256CbcDecrypt(key, iv, blocksEndingWith(std::vector<uint8_t>(32, 32))).size(), 32u);
}
