#include "core/rewards/reward_manager.h"

#include <string>

#include "core/progress/prefs.h"
#include "core/progress/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/store/key_value_store.h"

namespace game {

void RewardManager::Bind(engine::ClassBuilder<RewardManager>& c) {
  c.field("NoVideo", &RewardManager::NoVideo, "the idle prompt");
  c.field("maxIdleTime", &RewardManager::maxIdleTime, "game seconds without a touch before the prompt");
  c.field("currentTime", &RewardManager::currentTime, "idle time so far");
  c.field("isTap", &RewardManager::isTap, "a touch was seen this frame");
  c.op("RewardRandom", &RewardManager::RewardRandom, "adds 75..99 to GameCurrency 1.5 s later");
  c.op("VideoReward", &RewardManager::VideoReward, "as RewardRandom");
  c.op("AfterRewardCash", &RewardManager::AfterRewardCash, "adds 75..99 to GameCurrency");
  c.op("ShowRewardedVideo", &RewardManager::ShowRewardedVideo, "shows the idle prompt");
  c.op("Watchvideo2X", &RewardManager::Watchvideo2X, "shows the idle prompt");
  c.op("WatchvideoObjects", &RewardManager::WatchvideoObjects, "time scale 1, then reads GameCurrency");
  c.op("AfterWatchvideoObjects", &RewardManager::AfterWatchvideoObjects, "reads GameCurrency");
}

void RewardManager::Awake() { inst = this; }

void RewardManager::Update() {
  const engine::Input& input = engine().input();
  const bool mouseDown = input.GetMouseButton(0);
  const bool pressed = mouseDown && !mouseWasDown_;
  mouseWasDown_ = mouseDown;
  if (input.touchCount > 0 || pressed) {
    currentTime = 0;
    Log("Time Reset");
    isTap = true;
    return;
  }
  currentTime += time().deltaTime;
  if (currentTime >= maxIdleTime && !isTap) {
    ShowRewardedVideo();
    currentTime = 0;
  }
  isTap = false;
}

void RewardManager::ShowRewardedVideo() {
  if (NoVideo) NoVideo->SetActive(true);
  Log("elseReward14");
}

void RewardManager::Watchvideo2X() {
  if (NoVideo) NoVideo->SetActive(true);
}

void RewardManager::RewardRandom() { Invoke("AfterRewardCash", kCashDelay); }

void RewardManager::VideoReward() { RewardRandom(); }

void RewardManager::AfterRewardCash() {
  engine::KeyValueStore& prefs = Prefs(engine());
  const int cash = engine().random().Range(kCashMin, kCashMax + 1);
  const int before = prefs.GetInt(keys::GameCurrency);
  prefs.SetInt(keys::GameCurrency, SaturatingAdd(before, cash));
}

void RewardManager::WatchvideoObjects() {
  Log("VedioReward1");
  time().timeScale = 1;
  Invoke("AfterWatchvideoObjects", kCashDelay);
}

void RewardManager::AfterWatchvideoObjects() {
  Log("GameCurrency: " + std::to_string(Prefs(engine()).GetInt(keys::GameCurrency)));
}

}  // namespace game
