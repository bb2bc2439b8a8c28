#include "core/transport/transport_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/engine/random.h"

namespace {

using game::LevelSetup;
using game::ProgressStep;
using game::SkyChoice;

TEST(TransportRules, EveryLevelIndexSetsItselfUp) {
  struct Case {
    int level;
    LevelSetup setup;
  };
  const LevelSetup timed{};  // default sky, timer on
  auto noTruck = LevelSetup{.hideDefaultTruck = true, .sky = SkyChoice::Untouched, .enableTimer = false};
  auto altSky = LevelSetup{.sky = SkyChoice::Alternative, .enableTimer = false};
  auto water = altSky;
  water.showWaterPlane = true;
  auto with = [](LevelSetup s, auto field) {
    s.*field = true;
    return s;
  };
  const Case cases[] = {
      {0, timed},
      {1, noTruck},
      {2, altSky},
      {3, timed},
      {4, timed},
      {5, timed},
      {6, timed},
      {7, with(timed, &LevelSetup::moveTruck1)},
      {8, noTruck},
      {9, timed},
      {10, timed},
      {11, noTruck},
      {12, with(timed, &LevelSetup::placeDummyTruck)},
      {13, water},
      {14, with(timed, &LevelSetup::hideShip)},
      {15, timed},
      {16, timed},
      {17, noTruck},
      {18, timed},
      {19, water},
      {-1, timed},  // outside the range: "any other level"
      {20, timed},
      {40, timed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(game::LevelSetupFor(c.level), c.setup);
  }
}

TEST(TransportRules, TheWinUnlocksOnlyFromTheHighestUnlockedLevelAndCapsAt19) {
  struct Case {
    const char* name;
    int played, saved;
    ProgressStep step;
  };
  const Case cases[] = {
      {"fresh install, level 0", 0, 0, {true, 1, "GameController Cont:1"}},
      {"highest unlocked 18", 18, 18, {true, 19, "GameController Cont:19"}},
      {"level 19 with 19 saved", 19, 19, {true, 19, "0level"}},
      {"replay of an older level", 3, 10, {}},
      {"replay at the top", 5, 19, {}},
      {"a level above the saved one", 7, 4, {true, 5, "GameController Cont:5"}},
      {"saved above the range is never lowered", 19, INT_MAX, {}},
      {"a negative saved value counts as 0", 0, -7, {true, 1, "GameController Cont:1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(game::WinUnlock(c.played, c.saved), c.step);
  }
}

TEST(TransportRules, TheSuccessDialogRaisesTheCarKeyUpTo9AndNeverLowersIt) {
  struct Case {
    int saved;
    ProgressStep step;
  };
  const Case cases[] = {
      {0, {true, 1, "GameController Cont:1"}},   {8, {true, 9, "GameController Cont:9"}}, {9, {false, 9, "0level"}},
      {10, {false, 10, "0level"}},               {19, {false, 19, "0level"}},
      {-3, {true, 1, "GameController Cont:1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("saved " + std::to_string(c.saved));
    EXPECT_EQ(game::SuccessDialogUnlock(c.saved), c.step);
  }
}

TEST(TransportRules, NextLevelAdvancesAndAfter19DrawsOnly0To17) {
  engine::Random random(1);
  for (int level = 0; level < 19; ++level) EXPECT_EQ(game::NextLevelIndex(level, random), level + 1);
  EXPECT_EQ(game::NextLevelIndex(-4, random), 0);
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    engine::Random seeded(seed);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(game::NextLevelIndex(19, seeded));
    EXPECT_GE(*drawn.begin(), 0) << "seed " << seed;
    EXPECT_LE(*drawn.rbegin(), 17) << "seed " << seed;
    EXPECT_EQ(drawn.size(), 18u) << "every index 0..17 is reachable, seed " << seed;
  }
}

TEST(TransportRules, TheDelayedSuccessOffersTheRatePromptOnLevels2And5) {
  using game::SuccessStep;
  struct Case {
    int level, rateSeen, rated;
    SuccessStep step;
    bool logRateShow;
  };
  const Case cases[] = {
      {2, 0, 0, SuccessStep::OnSuccessRate, true}, {2, 1, 0, SuccessStep::OnSuccessRate, true},
      {2, 2, 0, SuccessStep::OnSuccess, false},    {2, 0, 1, SuccessStep::OnSuccess, false},
      {5, 0, 0, SuccessStep::OnSuccessRate, false}, {5, 1, 0, SuccessStep::OnSuccessRate, false},
      {5, 2, 0, SuccessStep::OnSuccess, false},    {5, 0, 1, SuccessStep::OnSuccess, false},
      {3, 0, 0, SuccessStep::OnSuccess, false},    {0, 0, 0, SuccessStep::OnSuccess, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " seen " + std::to_string(c.rateSeen) + " rated " +
                 std::to_string(c.rated));
    EXPECT_EQ(game::ChooseSuccessStep(c.level, c.rateSeen, c.rated), (game::SuccessChoice{c.step, c.logRateShow}));
  }
}

TEST(TransportRules, LevelIndexesAreHeldIn0To19) {
  EXPECT_EQ(game::ClampTransportLevel(-1), 0);
  EXPECT_EQ(game::ClampTransportLevel(7), 7);
  EXPECT_EQ(game::ClampTransportLevel(25), 19);
}

}  // namespace
