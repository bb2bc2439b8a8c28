#include "core/parking/parking_rules.h"

#include <gtest/gtest.h>

#include "platform/engine/random.h"

namespace {

TEST(ParkingRulesTest, WinRuleAgainstTheListLength) {
  struct Case {
    const char* name;
    int played, saved, count;
    bool store;
    int value;
    const char* log;
  };
  const Case cases[] = {
      {"fresh install, first level", 0, 0, 20, true, 1, "GameController Cont:1"},
      {"highest unlocked level", 7, 7, 20, true, 8, "GameController Cont:8"},
      {"replay of an older level", 3, 10, 20, false, 0, ""},
      {"last level stores count", 19, 19, 20, true, 20, "GameController Cont:20"},
      {"replay of the last level after it", 19, 20, 20, false, 0, ""},
      {"a win at index count puts it back", 20, 20, 20, true, 19, "0level"},
      {"random level after the last", 4, 20, 20, false, 0, ""},
      {"negative saved value counts as 0", 0, -3, 20, true, 1, "GameController Cont:1"},
      {"one template", 0, 0, 1, true, 1, "GameController Cont:1"},
      {"one template, won again", 1, 1, 1, true, 0, "0level"},
      {"no templates keeps the progress", 0, 0, 0, false, 0, "no parking levels: progress kept"},
      {"saved at the top of the range", 5, 2147483647, 20, false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const game::ParkingUnlock u = game::ParkingWinRule(c.played, c.saved, c.count);
    EXPECT_EQ(u.store, c.store);
    if (c.store) { EXPECT_EQ(u.value, c.value); }
    EXPECT_EQ(u.log, c.log);
  }
}

TEST(ParkingRulesTest, NextLevelIndex) {
  struct Case {
    const char* name;
    int current, count;
    int lo, hi;  // the result lies in [lo, hi]
  };
  const Case cases[] = {
      {"next level", 3, 20, 4, 4},
      {"last level goes to count", 19, 20, 20, 20},
      {"from count a random level 0 to 8", 20, 20, 0, 8},
      {"beyond count likewise", 25, 20, 0, 8},
      {"a list shorter than 9 draws only existing levels", 5, 5, 0, 4},
      {"one template", 1, 1, 0, 0},
      {"no templates keeps the index", 3, 0, 3, 3},
      {"a negative index goes to the second level", -4, 20, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint64_t seed = 1; seed <= 50; ++seed) {
      engine::Random random(seed);
      const int next = game::NextParkingIndex(c.current, c.count, random);
      EXPECT_GE(next, c.lo);
      EXPECT_LE(next, c.hi);
    }
  }
}

}  // namespace
