// The main menu's rewarded offers: "Cash", the two modes, the six menu
// items, the coin gift and a level of the grid. Each follows the
// rewarded-video contract; each handler drops the subscribers before it pays.
#include <string>

#include "ads/behaviours/main_ads_manager_controller.h"
#include "core/progress/prefs.h"
#include "core/progress/saved_keys.h"
#include "core/score/score_manager.h"
#include "core/support/scene_objects.h"
#include "menus/common/rewarded_offer.h"
#include "menus/level_selection/level_controller.h"
#include "menus/main_menu/main_menu_controller.h"
#include "platform/store/key_value_store.h"

namespace game {

void MainMenuController::ShowNoVideo() {
  SetActive(NoAdPanel, true);
  Invoke("offNoAd", 1);
}

void MainMenuController::OnClickWatchVideo() {
  if (!OfferRewardedVideo(this, &MainMenuController::CashReward)) ShowNoVideo();
}

void MainMenuController::Watchvideo_SecondMode() {
  if (!OfferRewardedVideo(this, &MainMenuController::SecondModeReward)) ShowNoVideo();
}

void MainMenuController::Watchvideo_ThirdMode() {
  if (!OfferRewardedVideo(this, &MainMenuController::ThirdModeReward)) ShowNoVideo();
}

void MainMenuController::Watchvideo_Coin(int index) {
  GAMEobj = index;
  if (!OfferRewardedVideo(this, &MainMenuController::CoinOfferReward)) ShowNoVideo();
}

void MainMenuController::OffObjectAfterwatchvideo(int currentlevel) {
  Current = currentlevel;
  if (!OfferRewardedVideo(this, &MainMenuController::offObjectWV)) ShowNoVideo();
}

void MainMenuController::CashReward() {
  auto& store = Prefs(engine());
  store.SetInt(keys::Cash, SaturatingAdd(store.GetInt(keys::Cash), kCashPerVideo));
  MainAdsManagerController::removeall_rewardevent();
}

void MainMenuController::SecondModeReward() {
  Prefs(engine()).SetInt(keys::SecondMode, 1);
  StartModesLevelsWorking();
  MainAdsManagerController::removeall_rewardevent();
}

void MainMenuController::ThirdModeReward() {
  Prefs(engine()).SetInt(keys::ThirdMode, 1);
  StartModesLevelsWorking();
  MainAdsManagerController::removeall_rewardevent();
}

void MainMenuController::CoinOfferReward() {
  MainAdsManagerController::removeall_rewardevent();
  StartCoroutine(GrantMenuItemLater());
}

engine::Routine MainMenuController::GrantMenuItemLater() {
  co_await engine::WaitForSecondsRealtime{0.5f};
  offgameobjectsAfterwatchvideo(GAMEobj);
}

void MainMenuController::offObjectWV() {
  MainAdsManagerController::removeall_rewardevent();
  if (LevelController::instance)
    LevelController::instance->UnlockByVideo(Current);
  else
    LogError("offObjectWV: no level selection screen");
}

void MainMenuController::offgameobjectsAfterwatchvideo(int GameOBJ) {
  if (GameOBJ == kCoinGift) {
    collectcoins();
    return;
  }
  if (GameOBJ < 0 || GameOBJ >= kMenuItems) return;
  if (GameOBJ < static_cast<int>(LevelObjetsforwatchvideo.size())) SetActive(LevelObjetsforwatchvideo[GameOBJ], false);
  Prefs(engine()).SetInt(keys::unlockmenuthing(GameOBJ), UnlockValue(GameOBJ));
}

void MainMenuController::collectcoins() {
  ScoreManager::Instance(engine())->IncreaseScore();
  SetActive(coinanimations, true);
}

}  // namespace game
