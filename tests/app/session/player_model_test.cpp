// The player model file: the shipped model and an empty file read as the
// documented defaults; every kind of bad field is refused with one line
// naming the field.
#include "app/session/player_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/session/session_random.h"

namespace {

using game::app::ParsePlayerModel;

// Compares a sample of fields from each group, so an edit to the shipped JSON or to the struct's
// initialisers that touches only one of the two fails here.
TEST(PlayerModelTest, TheShippedModelReadsAsTheDefaults) {
  const auto shipped = game::app::ReadPlayerModel(GAME_SOURCE_DIR "/assets/sessions/player.json");
  ASSERT_EQ(shipped.error, "");
  const game::app::PlayerModel defaults;
  EXPECT_EQ(shipped.model.reactionSeconds.median, defaults.reactionSeconds.median);
  EXPECT_EQ(shipped.model.sessionMinutes.spread, defaults.sessionMinutes.spread);
  EXPECT_EQ(shipped.model.modeWeights, defaults.modeWeights);
  EXPECT_EQ(shipped.model.vehicleWeights, defaults.vehicleWeights);
  EXPECT_EQ(shipped.model.fatigue.fullscreenAds, defaults.fatigue.fullscreenAds);
  EXPECT_EQ(shipped.model.fatigue.quitChance, defaults.fatigue.quitChance);
  EXPECT_EQ(shipped.model.restartsBeforeMenu, defaults.restartsBeforeMenu);

  // A partial object keeps defaults differently by field: inside fatigue each missing key keeps
  // its own default, while naming modeWeights at all replaces the whole array. CarP_Mode_ is the
  // slot at index 2, hence 0, 0, 1, 0. The second argument is the name that prefixes error
  // messages.
  const auto read = ParsePlayerModel(R"({"fatigue": {"windowMinutes": 1}, "modeWeights": {"CarP_Mode_": 1}})", "m");
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(read.model.fatigue.windowMinutes, 1);
  EXPECT_EQ(read.model.fatigue.fullscreenAds, defaults.fatigue.fullscreenAds);  // the rest keeps its default
  EXPECT_EQ(read.model.modeWeights, (std::array<double, 4>{0, 0, 1, 0}));      // a weight left out is 0
}

TEST(PlayerModelTest, BadFieldsAreRefusedNamingTheField) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"not json", "{", "m: not valid JSON"},
      {"not an object", "[1]", "m: expects an object of player-model fields"},
      {"unknown field", R"({"sessionMinute": 3})", "m: unknown field \"sessionMinute\""},
      {"wrong type", R"({"rewardedAcceptance": "half"})", "m: rewardedAcceptance expects a number"},
      {"chance above 1", R"({"menuAfterLevel": 1.5})", "m: menuAfterLevel expects a number from 0 to 1"},
      {"unknown nested field", R"({"fatigue": {"ads": 3}})", "m: fatigue has an unknown field \"ads\""},
      {"nested range", R"({"fatigue": {"quitChance": -1}})", "m: fatigue .quitChance expects a number from 0 to 1"},
      {"whole number", R"({"fatigue": {"fullscreenAds": 2.5}})", "m: fatigue .fullscreenAds expects a whole number"},
      {"median outside bounds", R"({"reactionSeconds": {"median": 9, "max": 6}})",
       "m: reactionSeconds needs min <= median <= max"},
      {"no weight", R"({"modeWeights": {"CarT_Mode_": 0}})", "m: modeWeights needs a weight above 0"},
      {"unknown mode", R"({"modeWeights": {"Car": 1}})", "m: modeWeights has an unknown field \"Car\""},
      {"restarts", R"({"restartsBeforeMenu": -1})", "m: restartsBeforeMenu expects a whole number from 0 to 100"},
  };
  for (const Case& c : cases) {
    const auto read = ParsePlayerModel(c.text, "m");
    // Only the start of the message is compared: the result is cut to the length of the expected
    // text, so the parser may append detail. An accepted field still fails, because cutting an
    // empty error gives an empty string.
    EXPECT_EQ(read.error.substr(0, std::string(c.error).size()), c.error) << c.name << ": " << read.error;
  }
}

TEST(PlayerModelTest, DrawsFollowTheSeedAndTheirDistribution) {
  // Generators a and b share a seed and must be drawn from in step, one draw each per pass; c has
  // another seed and must differ at least once.
  game::app::SessionRandom a(7), b(7), c(8);
  // Median 0.9, spread 0.45, then the lower and upper bounds 0.25 and 6 that the loop checks.
  const game::app::LogNormal reaction{0.9, 0.45, 0.25, 6};
  double sumLog = 0;
  bool differs = false;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    const double x = a.Draw(reaction);
    ASSERT_EQ(x, b.Draw(reaction));
    differs |= x != c.Draw(reaction);
    ASSERT_GE(x, 0.25);
    ASSERT_LE(x, 6);
    // Summing logarithms gives the geometric mean after exp, which for a log-normal equals the
    // median; a plain average would come out higher because of the long right tail.
    sumLog += std::log(x);
  }
  EXPECT_TRUE(differs);
  EXPECT_NEAR(std::exp(sumLog / kDraws), 0.9, 0.02);  // the median of a log-normal
  const double weights[] = {0, 3, 1};
  int picks[3] = {};
  // Weights 0, 3 and 1 sum to 4, so index 1 should come up 3/4 of the time, about 15000 of 20000
  // draws, with 400 either way allowed. A zero weight must never be picked.
  for (int i = 0; i < kDraws; ++i) ++picks[a.Pick(weights)];
  EXPECT_EQ(picks[0], 0);
  EXPECT_NEAR(picks[1] / static_cast<double>(kDraws), 0.75, 0.02);
}

}  // namespace
