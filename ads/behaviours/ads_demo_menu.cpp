#include "ads/behaviours/ads_demo_menu.h"

#include "ads/behaviours/adscaller.h"
#include "ads/behaviours/app_open_ad_manager.h"
#include "ads/behaviours/main_ads_manager_controller.h"
#include "ads/config/ad_ids.h"
#include "platform/engine/engine.h"

namespace game {

void AdsDemoMenu::Bind(engine::ClassBuilder<AdsDemoMenu>& c) {
  c.field("NoVideoPanel", &AdsDemoMenu::NoVideoPanel, "shown for 1 s when no video is ready");
  c.field("appOpenDelay", &AdsDemoMenu::appOpenDelay, "game seconds until app-open ads start; negative: never");
  c.op("ShowInterstitial", &AdsDemoMenu::ShowInterstitial, "the level-end interstitial placement");
  c.op("WatchVideo", &AdsDemoMenu::WatchVideo, "asks for a rewarded video");
  c.op("OnVideoComplete", &AdsDemoMenu::OnVideoComplete, "pays the video's reward");
  c.op("HideNoVideo", &AdsDemoMenu::HideNoVideo, "hides the no-video notice");
  c.op("LoadOpnAd", &AdsDemoMenu::LoadOpnAd, "starts the app-open ads");
}

void AdsDemoMenu::Start() {
  if (appOpenDelay >= 0) Invoke("LoadOpnAd", appOpenDelay);
}

void AdsDemoMenu::ShowInterstitial() {
  if (!Adscaller::instance) {
    Log("AdsDemo: the ad driver is not there yet");
    return;
  }
  Adscaller::instance->on_fail_sucess_commercial_AD();
}

void AdsDemoMenu::WatchVideo() {
  MainAdsManagerController::removeall_rewardevent();
  MainAdsManagerController::videocomplete.Add(this, &AdsDemoMenu::OnVideoComplete);
  const bool shown = MainAdsManagerController::instance && MainAdsManagerController::instance->show_AD_Video();
  if (!shown) {
    Log("AdsDemo: no video");
    if (NoVideoPanel) {
      NoVideoPanel->SetActive(true);
      Invoke("HideNoVideo", 1);
    }
  }
}

void AdsDemoMenu::OnVideoComplete() {
  ++rewardsPaid;
  Log("AdsDemo: reward paid (" + std::to_string(rewardsPaid) + ")");
  MainAdsManagerController::removeall_rewardevent();
}

void AdsDemoMenu::HideNoVideo() {
  if (NoVideoPanel) NoVideoPanel->SetActive(false);
}

void AdsDemoMenu::LoadOpnAd() {
  if (AdIDs::checkopen_ad) AppOpenAdManager::Instance(engine()).InitializeAppOpenAds();
}

}  // namespace game
