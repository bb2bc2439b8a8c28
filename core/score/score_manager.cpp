#include "core/score/score_manager.h"

#include <string>

#include "core/progress/prefs.h"
#include "core/progress/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/simple_singleton.h"
#include "platform/store/key_value_store.h"

namespace game {

void ScoreManager::Bind(engine::ClassBuilder<ScoreManager>& c) {
  c.field("score", &ScoreManager::score, "coin balance (read from the store)");
  c.field("randomScore", &ScoreManager::randomScore, "last award figure (read from the store)");
  c.field("scoreText", &ScoreManager::scoreText, "text showing the balance");
  c.field("NextUIText", &ScoreManager::NextUIText, "text showing the award figure");
  c.op("LoadScore", &ScoreManager::LoadScore, "reads the balance and the award figure from the store");
  c.op("UpdateScoreText", &ScoreManager::UpdateScoreText, "shows the balance and the award figure");
  c.op("SaveScore", &ScoreManager::SaveScore, "stores both and flushes the store");
  c.op("IncreaseScore", &ScoreManager::IncreaseScore, "pays 150 coins");
  c.op("IncreaseUitext", &ScoreManager::IncreaseUitext, "draws a new award figure, 100 to 249");
  c.op("firsttimereward", &ScoreManager::firsttimereward, "pays the 100-coin welcome reward");
  c.op("ResetScore", &ScoreManager::ResetScore, "sets the balance to 0");
  c.op("AddCoins", &ScoreManager::AddCoins, "adds coins to the balance");
}

ScoreManager* ScoreManager::Instance(engine::Engine& engine) {
  return engine::FindOrCreate(engine, instance, "ScoreManagerSingleton");
}

void ScoreManager::Awake() {
  instance = this;
  LoadScore();
}

void ScoreManager::Start() {
  LoadScore();
  UpdateScoreText();
}

void ScoreManager::LoadScore() {
  const auto& prefs = Prefs(engine());
  if (prefs.HasKey(keys::PlayerScore)) score = prefs.GetInt(keys::PlayerScore);
  if (prefs.HasKey(keys::PlayerScoreUI)) randomScore = prefs.GetInt(keys::PlayerScoreUI);
}

void ScoreManager::UpdateScoreText() {
  if (scoreText) scoreText->text = std::to_string(score);
  if (NextUIText) NextUIText->text = std::to_string(randomScore);
}

void ScoreManager::SaveScore() {
  Write();
  Prefs(engine()).Flush();
}

void ScoreManager::Write() {
  auto& prefs = Prefs(engine());
  prefs.SetInt(keys::PlayerScore, score);
  prefs.SetInt(keys::PlayerScoreUI, randomScore);
}

void ScoreManager::IncreaseScore() { AddCoins(kWinPayout); }

void ScoreManager::IncreaseUitext() {
  LoadScore();
  DrawAward();
  Commit();
}

void ScoreManager::firsttimereward() {
  LoadScore();
  score = SaturatingAdd(score, kWelcomePayout);
  DrawAward();
  Commit();
}

void ScoreManager::ClaimWelcomeReward(const std::string& claimedKey) {
  LoadScore();
  score = SaturatingAdd(SaturatingAdd(score, kWelcomePayout), kWelcomePayout);
  DrawAward();
  auto& prefs = Prefs(engine());
  prefs.SetAll({{keys::PlayerScore, score}, {keys::PlayerScoreUI, randomScore}, {claimedKey, 1}});
  prefs.Flush();
  UpdateScoreText();
}

void ScoreManager::ResetScore() {
  LoadScore();
  score = 0;
  Commit();
}

int ScoreManager::Balance() {
  LoadScore();
  return score;
}

void ScoreManager::AddCoins(int coins) {
  LoadScore();
  score = SaturatingAdd(score, coins);
  Commit();
}

bool ScoreManager::SpendCoins(int coins) {
  LoadScore();
  if (coins < 0 || score < coins) return false;
  score -= coins;
  UpdateScoreText();
  // Written, not flushed: a refuel spends a coin every 0.2 s and a flush
  // costs milliseconds; an accepted write already survives a kill.
  Write();
  return true;
}

void ScoreManager::Commit() {
  UpdateScoreText();
  SaveScore();
}

void ScoreManager::DrawAward() { randomScore = engine().random().Range(kAwardMin, kAwardMax + 1); }

}  // namespace game
