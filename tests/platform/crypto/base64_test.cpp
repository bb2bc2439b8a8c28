#include "platform/crypto/base64.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "tests/platform/crypto/hex.h"

using engine::Base64Decode;
using engine::Base64Encode;
using test_support::Bytes;

TEST(Base64, EncodesTheRfc4648Vectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(Bytes(plain)), encoded) << plain;
    EXPECT_EQ(Base64Decode(encoded), Bytes(plain)) << encoded;
  }
}

TEST(Base64, DecodeTableOfCases) {
  using namespace std::string_view_literals;
  struct Case {
    const char* name;
    std::string_view text;
    std::optional<const char*> plain;  // nullopt: invalid
  };
  const Case cases[] = {
      {"two pads", "Zm9vYg==", "foob"},
      {"one pad", "Zm9vYmE=", "fooba"},
      {"spaces between groups", "Zm9v Ym Fy", "foobar"},
      {"line breaks, tabs and CRLF", "\tZm9v\r\nYmFy\n", "foobar"},
      {"space inside the padding", "Zg= =", "f"},
      {"only white space", " \r\n\t", ""},
      {"missing padding", "Zg", std::nullopt},
      {"one pad short", "Zg=", std::nullopt},
      {"three pads", "Zg===", std::nullopt},
      {"four pads", "====", std::nullopt},
      {"pad in the middle", "Zg==Zm9v", std::nullopt},
      {"digit after pad", "Zm9=v", std::nullopt},
      {"url-safe alphabet", "-_-_", std::nullopt},
      {"punctuation", "Zm9v!mFy", std::nullopt},
      {"vertical tab is not skipped", "Zm9v\vYmFy", std::nullopt},
      {"non-ASCII byte", "Zm9v\xc3\xa9mFy", std::nullopt},
      {"NUL byte", "Zm9v\0YmFy"sv, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto decoded = Base64Decode(c.text);
    if (c.plain) {
      ASSERT_TRUE(decoded) << c.name;
      EXPECT_EQ(*decoded, Bytes(*c.plain)) << c.name;
    } else {
      EXPECT_FALSE(decoded) << c.name;
    }
  }
}

TEST(Base64, RoundTripsBinaryOfEveryLength) {
  std::mt19937 random(7);
  for (size_t n = 0; n < 200; ++n) {
    std::vector<uint8_t> bytes(n);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes) << n;
  }
}
