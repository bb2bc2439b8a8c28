// RewardManager: the idle watcher. After maxIdleTime seconds of game time
// without a touch or a mouse press it shows its prompt, then again every
// maxIdleTime while untouched; game time stands still while paused, so it
// never prompts then. Its payouts add to "GameCurrency", which only grows.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"

namespace game {

class RewardManager : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<RewardManager> inst;

  engine::Ref<engine::GameObject> NoVideo;  // the prompt
  float maxIdleTime = 14;                   // game seconds
  float currentTime = 0;                    // idle time so far
  bool isTap = false;                       // a touch was seen this frame

  static constexpr int kCashMin = 75;  // "GameCurrency" payout, inclusive
  static constexpr int kCashMax = 99;
  static constexpr float kCashDelay = 1.5f;  // game seconds

  void Awake() override;
  void Update() override;

  void RewardRandom();
  void VideoReward();
  void AfterRewardCash();
  void ShowRewardedVideo();
  void Watchvideo2X();
  void WatchvideoObjects();
  void AfterWatchvideoObjects();

  static void Bind(engine::ClassBuilder<RewardManager>& c);

 private:
  bool mouseWasDown_ = false;
};

}  // namespace game
