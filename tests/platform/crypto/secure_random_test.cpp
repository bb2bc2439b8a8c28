#include "platform/crypto/secure_random.h"

#include <gtest/gtest.h>

TEST(SecureRandomBytes, GivesTheAskedLengthAndFreshBytes) {
  EXPECT_TRUE(engine::SecureRandomBytes(0).empty());
  const auto a = engine::SecureRandomBytes(32);
  const auto b = engine::SecureRandomBytes(32);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
}
