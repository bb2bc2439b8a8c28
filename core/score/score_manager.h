// ScoreManager: the coin keeper. It holds the player's coin balance
// ("PlayerScore") and the last random award figure ("PlayerScoreUI", display
// only), shows both, and pays the fixed payouts of wins, coin collection and
// the welcome reward.
//
// It is the one owner of "PlayerScore": every change of the balance anywhere
// in the game (wins, the fuel station's coin refuel, gifts) goes through
// AddCoins / SpendCoins or the named payouts, and each of them writes the new
// balance to the store (the payouts also flush it). A keeper reads the store when it is
// created and again before every change, so two keepers, or a keeper made on
// demand, can never save a balance that loses or creates coins.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"
#include "platform/ui/graphic.h"

namespace engine {
class Engine;
}

namespace game {

class ScoreManager : public engine::Behaviour {
 public:
  // The live keeper; a later keeper in the same scene replaces an earlier one.
  static inline engine::LiveInstance<ScoreManager> instance;

  int score = 0;        // the coin balance, always equal to the saved "PlayerScore" once that key exists
  int randomScore = 0;  // the last award figure, 100..249; saved under "PlayerScoreUI"
  engine::Ref<engine::Text> scoreText;   // shows score (optional)
  engine::Ref<engine::Text> NextUIText;  // shows randomScore (optional)

  static constexpr int kWinPayout = 150;      // level win and coin collection
  static constexpr int kWelcomePayout = 100;  // welcome reward
  static constexpr int kAwardMin = 100;       // random award figure, inclusive
  static constexpr int kAwardMax = 249;

  // The live keeper; else the first one found in the loaded scenes; else a
  // new one on a new object "ScoreManagerSingleton" (it loads the store at once).
  static ScoreManager* Instance(engine::Engine& engine);

  void Awake() override;
  void Start() override;

  // Reads "PlayerScore" and "PlayerScoreUI" where they exist; an absent key
  // leaves its field as it is.
  void LoadScore();
  void UpdateScoreText();
  // Stores both values and flushes the store.
  void SaveScore();
  // +150 coins.
  void IncreaseScore();
  // A new award figure.
  void IncreaseUitext();
  // +100 coins and a new award figure, saved together.
  void firsttimereward();
  // The balance to 0.
  void ResetScore();

  // The balance as saved now.
  int Balance();
  // Adds coins (saturating at the top of the range), shows and saves.
  void AddCoins(int coins);
  // The welcome reward: both payouts and `claimedKey` = 1 in one commit,
  // flushed, so a kill can neither lose the reward nor let it be claimed twice.
  void ClaimWelcomeReward(const std::string& claimedKey);
  // Takes coins when the balance holds them: shows, stores (without a
  // flush) and returns true; otherwise changes nothing and returns false.
  bool SpendCoins(int coins);

  static void Bind(engine::ClassBuilder<ScoreManager>& c);

 private:
  void Commit();
  void Write();
  void DrawAward();
};

}  // namespace game
