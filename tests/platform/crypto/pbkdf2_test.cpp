#include "platform/crypto/pbkdf2.h"

#include <gtest/gtest.h>

#include "platform/crypto/crypto_error.h"
#include "tests/platform/crypto/hex.h"

using test_support::Bytes;
using test_support::ToHex;

TEST(Pbkdf2HmacSha1, Rfc6070Vectors) {
  // The 16 777 216-iteration vector is left out: it only repeats the loop.
  struct Case {
    std::string_view password;
    std::string_view salt;
    uint32_t iterations;
    const char* derived;
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
      {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
      {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {"pass\0word"sv, "sa\0lt"sv, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const Case& c : cases) {
    const size_t outLen = std::string_view(c.derived).size() / 2;
    EXPECT_EQ(ToHex(engine::Pbkdf2HmacSha1(Bytes(c.password), Bytes(c.salt), c.iterations, outLen)), c.derived)
        << c.password << " / " << c.iterations;
  }
}

TEST(Pbkdf2HmacSha1, ZeroIterationsIsAnError) {
  EXPECT_THROW(engine::Pbkdf2HmacSha1(Bytes("p"), Bytes("s"), 0, 32), engine::CryptoError);
}
