/*
 * Pins down how ScoreManager keeps the coin balance. The saved PlayerScore is the authority:
 * payouts and spending start from it and write it back, and the keeper's score and text follow.
 * The award figure under PlayerScoreUI is a separate random number that does not alter the
 * balance. The tests pay or spend through one or two keepers and compare them with the store, in
 * places after reopening it.
 */
#include "core/score/score_manager.h"

#include <climits>
#include <functional>
#include <optional>

#include "tests/core/core_test_fixture.h"

namespace {

using game::ScoreManager;

class ScoreManagerTest : public core_test::CoreTest {
 protected:
  // A keeper with both texts, started.
  ScoreManager* MakeKeeper(const std::string& name = "ScoreManager") {
    auto* keeper = Object(name)->AddComponent<ScoreManager>();
    // The texts carry the keeper's name, so two keepers in one test have texts that can be told
    // apart.
    keeper->scoreText = TextObject(name + "Coins");
    keeper->NextUIText = TextObject(name + "Award");
    engine.Step();
    return keeper;
  }
  // Asks the store and not a keeper, so a payout held only in memory shows up as a mismatch.
  int Saved(const char* key) { return store().GetInt(key); }
};

TEST_F(ScoreManagerTest, LoadsWhatIsSavedAndKeepsItsOwnValueForAnAbsentKey) {
  struct Case {
    const char* name;
    // Empty means the key is not written at all, which is a different case from a saved 0.
    std::optional<int> coins, award;
    int score, randomScore;
  };
  const Case cases[] = {
      {"fresh install", {}, {}, 0, 0},
      {"balance only", 500, {}, 500, 0},
      {"both", 500, 120, 500, 120},
      {"negative balance is read as it is", -5, 130, -5, 130},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder and store for each case; otherwise a key written by one case would still be
    // there for a case that needs it absent.
    testing_support::TempDir folder;
    engine.Provide(engine::KeyValueStore::Open(folder.path(), {}));
    if (c.coins) store().SetInt("PlayerScore", *c.coins);
    if (c.award) store().SetInt("PlayerScoreUI", *c.award);
    auto* keeper = MakeKeeper();
    EXPECT_EQ(keeper->score, c.score);
    EXPECT_EQ(keeper->randomScore, c.randomScore);
    EXPECT_EQ(keeper->scoreText->text, std::to_string(c.score));
    EXPECT_EQ(keeper->NextUIText->text, std::to_string(c.randomScore));
    engine.Destroy(&keeper->gameObject());
    engine.Step();
  }
}

TEST_F(ScoreManagerTest, EachPayoutChangesTheBalanceShowsItAndSavesWithAFlush) {
  struct Case {
    const char* op;
    int start;
    int score;
    bool newAward;
  };
  // IncreaseScore pays 150 (40 becomes 190) and firsttimereward pays 100 (40 becomes 140) and also
  // draws a new award figure. INT_MAX - 10 plus 150 does not fit an int, so the balance stops at
  // INT_MAX.
  const Case cases[] = {
      {"IncreaseScore", 40, 190, false},
      {"IncreaseUitext", 40, 40, true},
      {"firsttimereward", 40, 140, true},
      {"ResetScore", 40, 0, false},
      {"IncreaseScore", INT_MAX - 10, INT_MAX, false},  // saturates: the store is outside input
      {"firsttimereward", INT_MAX, INT_MAX, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op + std::string(" from ") + std::to_string(c.start));
    store().SetInt("PlayerScore", c.start);
    // 7 lies outside the 100 to 249 of a new award figure, so an untouched figure cannot be
    // mistaken for a fresh one.
    store().SetInt("PlayerScoreUI", 7);
    auto* keeper = MakeKeeper();
    ASSERT_TRUE(engine.CallOperation(*keeper, c.op));
    EXPECT_EQ(keeper->score, c.score);
    EXPECT_EQ(keeper->scoreText->text, std::to_string(c.score));
    if (c.newAward) {
      EXPECT_GE(keeper->randomScore, 100);
      EXPECT_LE(keeper->randomScore, 249);
    } else {
      EXPECT_EQ(keeper->randomScore, 7);
    }
    EXPECT_EQ(keeper->NextUIText->text, std::to_string(keeper->randomScore));
    // The figure is random and cannot stand in the table, so it is noted here and compared with
    // the reopened store.
    const int award = keeper->randomScore;
    OpenStore();  // a new launch reads what the flush made durable
    EXPECT_EQ(Saved("PlayerScore"), c.score);
    EXPECT_EQ(Saved("PlayerScoreUI"), award);
    engine.Destroy(&keeper->gameObject());
    engine.Step();
  }
}

TEST_F(ScoreManagerTest, AWinOnAFreshInstallSavesTheWinPayoutAndAnAwardFigure) {
  auto* keeper = MakeKeeper();
  keeper->IncreaseUitext();
  keeper->IncreaseScore();
  EXPECT_EQ(Saved("PlayerScore"), 150);
  EXPECT_GE(Saved("PlayerScoreUI"), 100);
  EXPECT_LE(Saved("PlayerScoreUI"), 249);
  keeper->IncreaseScore();
  EXPECT_EQ(Saved("PlayerScore"), 300) << "two collections in one scene";
  // The reset reaches the saved balance as well: the next payout gives 150, where 450 would mean
  // it had been paid on top of the old 300.
  keeper->ResetScore();
  keeper->IncreaseScore();
  EXPECT_EQ(Saved("PlayerScore"), 150);
}

TEST_F(ScoreManagerTest, TheAwardFigureCoversOneHundredTo249) {
  auto* keeper = MakeKeeper();
  // Both start at the opposite extreme, so the first draw replaces them. The exact comparison at
  // the end requires both ends to occur and nothing to lie beyond them.
  int low = INT_MAX, high = INT_MIN;
  for (int i = 0; i < 400; ++i) {  // each one is saved with a flush
    keeper->IncreaseUitext();
    low = std::min(low, keeper->randomScore);
    high = std::max(high, keeper->randomScore);
  }
  EXPECT_EQ(low, 100);
  EXPECT_EQ(high, 249);
}

TEST_F(ScoreManagerTest, AKeeperMadeOnDemandOrPaidBeforeItsStartPaysOnTopOfTheSavedBalance) {
  store().SetInt("PlayerScore", 500);
  // No keeper exists yet, so Instance makes one on an object of its own. A second call must return
  // that same keeper.
  ScoreManager* made = ScoreManager::Instance(engine);
  EXPECT_EQ(made->gameObject().name(), "ScoreManagerSingleton");
  // Paid before a frame has run the keeper's start. The result of 650 needs the saved 500;
  // counting from a fresh keeper's 0 would save 150 and lose the rest.
  made->IncreaseScore();
  EXPECT_EQ(Saved("PlayerScore"), 650);
  EXPECT_EQ(ScoreManager::Instance(engine), made);

  auto* early = Object("Early")->AddComponent<ScoreManager>();
  EXPECT_EQ(ScoreManager::instance.get(), early) << "a later keeper replaces an earlier one";
  early->IncreaseScore();  // before its first frame
  // The keeper's start runs after its first payout here and must not undo it: 650 + 150 stays 800.
  engine.Step();
  EXPECT_EQ(Saved("PlayerScore"), 800);
  EXPECT_EQ(early->score, 800);
}

TEST_F(ScoreManagerTest, NoOrderOfWritesByTwoKeepersOrBehindTheirBackLosesOrCreatesCoins) {
  store().SetInt("PlayerScore", 100);
  auto* first = MakeKeeper("First");
  auto* second = MakeKeeper("Second");
  struct Step {
    const char* what;
    std::function<void()> act;
    int balance;
  };
  // Each balance follows from the row above: 100 - 62 = 38, + 150 = 188, then the store is set to
  // 288 directly, + 150 = 438, the award figure changes nothing, and - 1 = 437.
  const Step steps[] = {
      {"refuel spends 62 through the second keeper", [&] { EXPECT_TRUE(second->SpendCoins(62)); }, 38},
      {"a win through the first", [&] { first->IncreaseScore(); }, 188},
      {"an older writer stores a gift behind both", [&] { store().SetInt("PlayerScore", 288); }, 288},
      {"a win through the second keeps the gift", [&] { second->IncreaseScore(); }, 438},
      {"the first saves its award figure", [&] { first->IncreaseUitext(); }, 438},
      {"a refuel unit through the first", [&] { EXPECT_TRUE(first->SpendCoins(1)); }, 437},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(Saved("PlayerScore"), s.balance);
    // Both keepers are asked after each step, including the one that took no part, so Balance must
    // reflect the store and not a figure remembered from an earlier step.
    EXPECT_EQ(first->Balance(), s.balance);
    EXPECT_EQ(second->Balance(), s.balance);
  }
}

TEST_F(ScoreManagerTest, SpendingMoreThanTheBalanceOrANegativeAmountChangesNothing) {
  store().SetInt("PlayerScore", 61);
  auto* keeper = MakeKeeper();
  EXPECT_FALSE(keeper->SpendCoins(62));
  // Taking away -5 would add five coins, so a negative amount is refused like one that is too
  // large.
  EXPECT_FALSE(keeper->SpendCoins(-5));
  EXPECT_EQ(Saved("PlayerScore"), 61);
  // Spending exactly the whole balance is allowed and leaves 0.
  EXPECT_TRUE(keeper->SpendCoins(61));
  EXPECT_EQ(Saved("PlayerScore"), 0);
  EXPECT_EQ(keeper->scoreText->text, "0");
}

}  // namespace
