#include "ads/behaviours/main_ads_manager_controller.h"

#include "ads/behaviours/ad_driver_port.h"
#include "ads/behaviours/ad_runtime.h"
#include "ads/behaviours/internet_ck_handler.h"
#include "ads/config/ad_ids.h"
#include "platform/engine/engine.h"

namespace game {

void MainAdsManagerController::Bind(engine::ClassBuilder<MainAdsManagerController>& c) {
  c.op("removeall_rewardevent", &MainAdsManagerController::removeall_rewardevent_op,
       "drops every subscriber of videocomplete");
  c.op("show_AD_Video", &MainAdsManagerController::show_AD_Video_op, "asks for a rewarded video");
  c.op("give_Reward", &MainAdsManagerController::give_Reward, "raises videocomplete");
  c.op("show_My_InsterAd", &MainAdsManagerController::show_My_InsterAd,
       "shows the house full-screen ad when one can be shown");
  c.op("show_My_Inster", &MainAdsManagerController::show_My_Inster_op,
       "shows the house full-screen ad (banner hidden) when one can be shown");
  c.op("totalAddnetwork_traverse", &MainAdsManagerController::totalAddnetwork_traverse, "as show_My_Inster");
  c.op("show_AD_Inster_NOW", &MainAdsManagerController::show_AD_Inster_NOW,
       "opens the no-connection panel when offline");
}

void MainAdsManagerController::Start() {
  instance = this;
  engine().DontDestroyOnLoad(&gameObject());
}

void MainAdsManagerController::removeall_rewardevent() { videocomplete.Clear(); }

bool MainAdsManagerController::show_AD_Video() {
  if (!AdIDs::Check_AD_Vd) return false;
  try {
    if (IsOnline(engine())) {
      Log("madmshowadvideotrue");
      return AdDriverPort::instance->ShowRewardedAd();
    }
    InternetCK_Handler::instance->On_NoWifiCanvas();
    return false;
  } catch (const std::exception& e) {
    Log(std::string("ex-") + e.what());
    Log("madmshowadvideofalse");
    return false;
  }
}

void MainAdsManagerController::give_Reward() {
  Log("Manager Controller Give Reward.");
  videocomplete.Raise();
}

bool MainAdsManagerController::HouseAdAvailable() {
  return AdIDs::is_ParsingDone && (AdIDs::fullinters_iterate || AdIDs::fullinters_firstload);
}

void MainAdsManagerController::show_My_InsterAd() {
  if (!HouseAdAvailable()) return;
  if (AdDriverPort::instance) {
    AdDriverPort::instance->hide_smartbanner();
    AdDriverPort::instance->hide_admob_mediumrectangle();
  }
  LoadHouseAdScene();
}

bool MainAdsManagerController::show_My_Inster() {
  if (!HouseAdAvailable()) return false;
  if (AdDriverPort::instance) AdDriverPort::instance->hide_smartbanner();
  LoadHouseAdScene();
  return true;
}

void MainAdsManagerController::LoadHouseAdScene() {
  if (engine().GetSceneByName(kHouseAdScene) || (houseAdLoad_ && !houseAdLoad_->isDone)) return;
  houseAdLoad_ = engine().LoadSceneAsync(kHouseAdScene, engine::LoadSceneMode::Additive);
}

void MainAdsManagerController::totalAddnetwork_traverse() { show_My_Inster(); }

void MainAdsManagerController::show_AD_Inster_NOW(int /*AdOrder*/) {
  try {
    if (AdIDs::Check_T_Int && !IsOnline(engine())) InternetCK_Handler::instance->On_NoWifiCanvas();
  } catch (const std::exception& e) {
    Log(std::string("ex-") + e.what());
  }
}

}  // namespace game
