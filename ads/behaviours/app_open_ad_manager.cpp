#include "ads/behaviours/app_open_ad_manager.h"

#include <memory>

#include "ads/behaviours/ad_driver_port.h"
#include "ads/behaviours/ad_runtime.h"
#include "ads/behaviours/internet_ck_handler.h"
#include "ads/config/ad_ids.h"
#include "platform/engine/engine.h"
#include "platform/sdk/ad_mediation.h"

namespace game {

AppOpenAdManager& AppOpenAdManager::Instance(engine::Engine& engine) {
  if (auto* existing = engine.Service<AppOpenAdManager>()) return *existing;
  return *engine.Provide(std::make_unique<AppOpenAdManager>(engine));
}

AppOpenAdManager* AppOpenAdManager::Existing(const engine::Engine& engine) {
  return engine.Service<AppOpenAdManager>();
}

AppOpenAdManager::AppOpenAdManager(engine::Engine& engine)
    : engine_(engine), standInUnitId_(StandIns(engine).appOpenAdUnitId) {}

std::string AppOpenAdManager::UnitId() const { return AdIDs::AppOpenAdUnitId().value_or(standInUnitId_); }

void AppOpenAdManager::DebugLog(const std::string& text) const { AdDebugLog(engine_.log(), text); }

bool AppOpenAdManager::IsAdAvailable() const {
  const auto* sdk = engine_.Service<engine::AdMediation>();
  return sdk && sdk->IsAppOpenAdReady(UnitId());
}

void AppOpenAdManager::InitializeAppOpenAds() {
  DebugLog("Initialize AppOpenAd");
  if (implicitSubscription_)
    implicitSubscription_ = false;  // callbacks run once, as after a first initialisation
  else
    Subscribe();
  LoadAd();
}

void AppOpenAdManager::Subscribe() {
  ++subscriptions_;
  auto& events = Mediation(engine_).appOpen;
  events.loaded.Add(this, &AppOpenAdManager::OnAppOpenLoaded);
  events.loadFailed.Add(this, &AppOpenAdManager::OnAppOpenLoadFailed);
  events.displayed.Add(this, &AppOpenAdManager::OnAppOpenDisplayed);
  events.clicked.Add(this, &AppOpenAdManager::OnAppOpenClicked);
  events.hidden.Add(this, &AppOpenAdManager::OnAppOpenHidden);
  events.displayFailed.Add(this, &AppOpenAdManager::OnAppOpenDisplayFailed);
  events.revenuePaid.Add(this, &AppOpenAdManager::OnAppOpenRevenuePaid);
}

void AppOpenAdManager::SubscribeIfNone() {
  if (subscriptions_ > 0) return;
  Subscribe();
  implicitSubscription_ = true;
}

void AppOpenAdManager::LoadAd() {
  if (!checking_appopen) return;
  if (!AdIDs::checkopen_ad) return;
  SubscribeIfNone();
  checking_appopen = false;
  const engine::Scene* startup = engine_.GetSceneByName(kStartupScene);
  currentScene = startup ? startup->handle() : 0;
  Mediation(engine_).LoadAppOpenAd(UnitId());
}

void AppOpenAdManager::ShowAdIfAvailable(const std::string& placement) {
  if (!IsAdAvailable() || isShowingAd) return;
  SubscribeIfNone();
  if (AdDriverPort::instance) {
    if (AdDriverPort::instance->checkisbanner) AdDriverPort::instance->hide_smartbanner();
    AdDriverPort::instance->hide_admob_mediumrectangle();
  }
  auto* guard = InternetCK_Handler::instance.get();
  if (!guard || !guard->BlackFScreen) {
    engine_.log().LogError("AppOpenAdManager: no connectivity guard with a black cover; the app-open ad is not shown");
    return;
  }
  guard->BlackFScreen->SetActive(true);
  DebugLog("OpenNHe hUa APPOPEN");
  shownAt_ = engine_.time().realtimeSinceStartup;
  Mediation(engine_).ShowAppOpenAd(UnitId(), placement);
}

void AppOpenAdManager::ShowBannerIfLoaded() {
  if (AdDriverPort::instance && AdDriverPort::instance->checkisbanner) AdDriverPort::instance->show_smartbanner();
}

void AppOpenAdManager::SetBlackCover(bool active) {
  auto* guard = InternetCK_Handler::instance.get();
  if (guard && guard->BlackFScreen) guard->BlackFScreen->SetActive(active);
}

void AppOpenAdManager::OnAppOpenLoaded(const std::string&, const engine::AdInfo&) {
  DebugLog("GG >> AppLovin:AppOpen:Loaded");
  if (!first_appOpen) return;
  first_appOpen = false;
  // While the start-up screen is still on, the banner stays as it is.
  const engine::Scene* active = engine_.activeScene();
  const engine::Scene* startup = nullptr;
  for (int i = 0; i < engine_.sceneCount(); ++i)
    if (const engine::Scene* s = engine_.GetSceneAt(i); s && s->handle() == currentScene) startup = s;
  if (startup && active && active->name() == startup->name()) return;
  AdDriverPort::OneTime_SB = true;
  ShowBannerIfLoaded();
}

void AppOpenAdManager::OnAppOpenLoadFailed(const std::string& adUnitId, const engine::AdErrorInfo&) {
  DebugLog("Failed to load the ad. (reason: " + adUnitId + ")");
  AdDriverPort::OneTime_SB = true;
  ShowBannerIfLoaded();
  isShowingAd = false;
  checking_appopen = true;
  first_appOpen = false;
}

void AppOpenAdManager::OnAppOpenDisplayed(const std::string&, const engine::AdInfo&) {
  DebugLog("GG >> AppLovin:AppOpen:Displayed");
  isShowingAd = true;
}

void AppOpenAdManager::OnAppOpenClicked(const std::string&, const engine::AdInfo&) {
  DebugLog("GG >> AppLovin:AppOpen:Clicked");
}

void AppOpenAdManager::OnAppOpenHidden(const std::string&, const engine::AdInfo& ad) {
  SendFullscreenClosed(engine_, ad.adFormat, ad.networkName, engine_.time().realtimeSinceStartup - shownAt_,
                       ad.placement);
  isShowingAd = false;
  checking_appopen = true;
  SetBlackCover(false);
  AdDriverPort::OneTime_SB = true;
  ShowBannerIfLoaded();
  LoadAd();
}

void AppOpenAdManager::OnAppOpenDisplayFailed(const std::string& adUnitId, const engine::AdErrorInfo&,
                                              const engine::AdInfo&) {
  AdDriverPort::OneTime_SB = true;
  isShowingAd = false;
  SetBlackCover(false);
  DebugLog("Failed to present the ad (reason: " + adUnitId + ")");
  ShowBannerIfLoaded();
  checking_appopen = true;
}

void AppOpenAdManager::OnAppOpenRevenuePaid(const std::string&, const engine::AdInfo& ad) {
  DebugLog("AppOpenAd revenue paid");
  SendAdImpression(engine_, ad);
}

}  // namespace game
