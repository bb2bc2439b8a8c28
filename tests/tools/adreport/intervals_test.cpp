// The comparison's 95 % intervals against figures worked by hand.
#include "tools/adreport/intervals.h"

#include <gtest/gtest.h>

namespace {

using adreport::MeanInterval;
using adreport::RatioInterval;

TEST(IntervalsTest, MeanAndRatioIntervalsMatchHandWorkedFigures) {
  // Mean 2.5, sample variance 5/3, standard error sqrt(5/12) = 0.6455.
  const auto mean = MeanInterval({1, 2, 3, 4});
  EXPECT_DOUBLE_EQ(mean.value, 2.5);
  EXPECT_NEAR(mean.high - mean.value, 1.959964 * 0.645497, 1e-5);
  EXPECT_NEAR(mean.value - mean.low, mean.high - mean.value, 1e-12);

  // Revenue 1, 2, 3 over 1, 2, 3 minutes: every session earns the ratio, no spread.
  const auto even = RatioInterval({1, 2, 3}, {1, 2, 3});
  EXPECT_DOUBLE_EQ(even.value, 1);
  EXPECT_NEAR(even.high, 1, 1e-12);
  // 4 over 2 minutes and 0 over 2: ratio 1; residuals +2, -2; s^2 = 8, se = sqrt(8/2)/2 = 1.
  const auto spread = RatioInterval({4, 0}, {2, 2});
  EXPECT_DOUBLE_EQ(spread.value, 1);
  EXPECT_NEAR(spread.high, 1 + 1.959964, 1e-6);

  // Too few sessions for a width; none at all is all zero.
  EXPECT_EQ(MeanInterval({5}).low, 5);
  EXPECT_EQ(RatioInterval({}, {}).value, 0);
  EXPECT_EQ(RatioInterval({1}, {0}).value, 0);
}

}  // namespace
