#include "ads/behaviours/adscaller.h"

#include "ads/behaviours/ad_runtime.h"
#include "ads/behaviours/app_open_ad_manager.h"
#include "ads/behaviours/internet_ck_handler.h"
#include "ads/behaviours/main_ads_manager_controller.h"
#include "ads/config/ad_ids.h"
#include "ads/config/store_links.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/sdk/ad_mediation.h"

namespace game {

std::string Adscaller::InterstitialUnit() const { return AdIDs::InterstitialAdUnitId().value_or(standIns_.adUnitId); }
std::string Adscaller::RewardedUnit() const { return AdIDs::RewardedAdUnitId().value_or(standIns_.adUnitId); }
std::string Adscaller::BannerUnit() const { return AdIDs::BannerAdUnitId().value_or(standIns_.adUnitId); }
std::string Adscaller::MRecUnit() const { return AdIDs::MRecAdUnitId().value_or(standIns_.adUnitId); }

void Adscaller::Bind(engine::ClassBuilder<Adscaller>& c) {
  c.op("on_pause_AD", &Adscaller::on_pause_AD, "pause placement (skipped by checkFull_Pause)");
  c.op("on_GP_AD", &Adscaller::on_GP_AD, "parking finish placement (skipped by checkFull_GP)");
  c.op("on_fail_sucess_commercial_AD", &Adscaller::on_fail_sucess_commercial_AD,
       "level end placement (skipped by checkFull_SuccessFail)");
  c.op("on_levelselection", &Adscaller::on_levelselection, "menu placement (skipped by checkFull_LevelMain)");
  c.op("on_exit_AD", &Adscaller::on_exit_AD, "exit placement (skipped by checkFull_Exit)");
  c.op("show_smartbanner", &Adscaller::show_smartbanner, "shows the banner if one is loaded");
  c.op("show_admob_smartbanner", &Adscaller::show_admob_smartbanner, "shows the banner if one is loaded");
  c.op("hide_smartbanner", &Adscaller::hide_smartbanner, "hides the banner");
  c.op("hide_admob_smartbanner", &Adscaller::hide_admob_smartbanner, "hides the banner");
  c.op("show_admob_mediumrectangle", &Adscaller::show_admob_mediumrectangle, "shows the MRec if one is loaded");
  c.op("hide_admob_mediumrectangle", &Adscaller::hide_admob_mediumrectangle, "hides the MRec");
  c.op("rateus_Link", &Adscaller::rateus_Link, "opens this app's store page");
  c.op("moreapps_Link", &Adscaller::moreapps_Link, "opens the publisher's store search");
}

void Adscaller::DebugLog(const std::string& text) const { AdDebugLog(log(), text); }

void Adscaller::Awake() {
  instance = this;
  AdDriverPort::instance = this;
  standIns_ = StandIns(engine());
  engine().DontDestroyOnLoad(&gameObject());
  if (auto* device = engine().Service<engine::Device>()) device->SetNeverSleep(true);
}

void Adscaller::Start() {
  auto* sdk = engine().Service<engine::AdMediation>();
  if (!sdk) {
    LogError("Adscaller: no ad-mediation SDK is installed");
    return;
  }
  sdk->sdkInitialized.Add(this, &Adscaller::OnSdkInitialized);
  // Without a configuration the built-in key stands in (setting "ads.sdkKey").
  sdk->SetSdkKey(AdIDs::ApplovinKey().value_or(standIns_.sdkKey));
  sdk->InitializeSdk();
}

void Adscaller::OnSdkInitialized(const engine::SdkConfiguration&) {
  Log("MAX SDK Initialized");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
  InitializeMRecAds();
}

// --------------------------------------------------------------------------
// Interstitials

void Adscaller::InitializeInterstitialAds() {
  if (!AdIDs::Check_AD_Int) return;
  auto& events = Mediation(engine()).interstitial;
  events.loaded.Add(this, &Adscaller::OnInterstitialLoaded);
  events.loadFailed.Add(this, &Adscaller::OnInterstitialLoadFailed);
  events.displayFailed.Add(this, &Adscaller::OnInterstitialDisplayFailed);
  events.hidden.Add(this, &Adscaller::OnInterstitialHidden);
  events.revenuePaid.Add(this, &Adscaller::OnInterstitialRevenuePaid);
  LoadInterstitial();
}

void Adscaller::LoadInterstitial() {
  if (!AdIDs::Check_AD_Int || isAdloading_inster) return;
  isAdloading_inster = true;
  Mediation(engine()).LoadInterstitial(InterstitialUnit());
}

void Adscaller::on_pause_AD() { Placement(AdIDs::checkFull_Pause, "on_pause_AD"); }
void Adscaller::on_GP_AD() { Placement(AdIDs::checkFull_GP, "on_GP_AD"); }
void Adscaller::on_fail_sucess_commercial_AD() {
  Placement(AdIDs::checkFull_SuccessFail, "on_fail_sucess_commercial_AD");
}
void Adscaller::on_levelselection() { Placement(AdIDs::checkFull_LevelMain, "on_levelselection"); }
void Adscaller::on_exit_AD() { Placement(AdIDs::checkFull_Exit, "on_exit_AD"); }

void Adscaller::Placement(bool skip, const char* name) {
  if (skip) return;
  try {
    ShowInterstitial(name);
  } catch (const std::exception& e) {
    Log(std::string("ex-") + e.what());
  }
}

void Adscaller::ShowInterstitial(const std::string& placement) {
  if (!AdIDs::Check_AD_Int) return;
  lastPlacement_ = placement;
  if (!IsOnline(engine())) {
    InternetCK_Handler::instance->On_NoWifiCanvas();
    return;
  }
  auto& sdk = Mediation(engine());
  if (!sdk.IsInterstitialReady(InterstitialUnit())) {
    sdk.LoadInterstitial(InterstitialUnit());
    MainAdsManagerController::instance->show_My_InsterAd();
    return;
  }
  CurrentInterval = static_cast<int32_t>(time().realtimeSinceStartup);
  if (AdIDs::Time_OpnAd < CurrentInterval && temcountapopn < AdIDs::Num_OpnAd) {
    ++temcountapopn;  // the return from this one may show an app-open ad
  } else {
    DebugLog("Check_FocusAd = true");
    AdIDs::Check_FocusAd = true;
  }
  if (checkisbanner) hide_smartbanner();
  interstitialShownAt_ = time().realtimeSinceStartup;
  sdk.ShowInterstitial(InterstitialUnit(), placement);
}

void Adscaller::SendClosed(const engine::AdInfo& ad, double shownAt) const {
  SendFullscreenClosed(engine(), ad.adFormat, ad.networkName, time().realtimeSinceStartup - shownAt, ad.placement);
}

void Adscaller::OnInterstitialLoaded(const std::string&, const engine::AdInfo&) {
  DebugLog("Interstitial loaded");
  isAdloading_inster = false;
}

void Adscaller::OnInterstitialLoadFailed(const std::string&, const engine::AdErrorInfo& error) {
  isAdloading_inster = false;
  DebugLog(std::string("Interstitial failed to load with error code: ") + engine::AdErrorCodeName(error.code));
}

void Adscaller::OnInterstitialDisplayFailed(const std::string&, const engine::AdErrorInfo& error,
                                            const engine::AdInfo&) {
  DebugLog(std::string("Interstitial failed to display with error code: ") + engine::AdErrorCodeName(error.code));
  isAdloading_inster = false;
  LoadInterstitial();
}

void Adscaller::OnInterstitialHidden(const std::string&, const engine::AdInfo& ad) {
  DebugLog("Interstitial dismissed");
  SendClosed(ad, interstitialShownAt_);
  isAdloading_inster = false;
  if (checkisbanner) show_smartbanner();
  LoadInterstitial();
}

void Adscaller::OnInterstitialRevenuePaid(const std::string&, const engine::AdInfo& ad) {
  DebugLog("Interstitial revenue paid");
  SendAdImpression(engine(), ad);
}

// --------------------------------------------------------------------------
// Rewarded videos

void Adscaller::InitializeRewardedAds() {
  if (!AdIDs::Check_AD_Vd) return;
  auto& events = Mediation(engine()).rewarded;
  events.loaded.Add(this, &Adscaller::OnRewardedLoaded);
  events.loadFailed.Add(this, &Adscaller::OnRewardedLoadFailed);
  events.displayFailed.Add(this, &Adscaller::OnRewardedDisplayFailed);
  events.displayed.Add(this, &Adscaller::OnRewardedDisplayed);
  events.clicked.Add(this, &Adscaller::OnRewardedClicked);
  events.hidden.Add(this, &Adscaller::OnRewardedHidden);
  events.receivedReward.Add(this, &Adscaller::OnRewardedReceivedReward);
  events.revenuePaid.Add(this, &Adscaller::OnRewardedRevenuePaid);
  LoadRewardedAd();
}

void Adscaller::LoadRewardedAd() {
  if (!AdIDs::Check_AD_Vd || isAdloading_vd) return;
  isAdloading_vd = true;
  Mediation(engine()).LoadRewardedAd(RewardedUnit());
}

bool Adscaller::ShowRewardedAd() {
  if (!AdIDs::Check_AD_Vd) return false;
  auto& sdk = Mediation(engine());
  if (!sdk.IsRewardedAdReady(RewardedUnit())) {
    sdk.LoadRewardedAd(RewardedUnit());
    return false;
  }
  Log("showrewardedAd");
  AdIDs::Check_FocusAd = true;  // the return from a video never shows an app-open ad
  if (checkisbanner) hide_smartbanner();
  rewardedShownAt_ = time().realtimeSinceStartup;
  sdk.ShowRewardedAd(RewardedUnit(), "show_AD_Video");
  return true;
}

void Adscaller::OnRewardedLoaded(const std::string&, const engine::AdInfo&) {
  DebugLog("Rewarded ad loaded");
  isAdloading_vd = false;
}

void Adscaller::OnRewardedLoadFailed(const std::string&, const engine::AdErrorInfo& error) {
  isAdloading_vd = false;
  DebugLog(std::string("Rewarded ad failed to load with error code: ") + engine::AdErrorCodeName(error.code));
}

void Adscaller::OnRewardedDisplayFailed(const std::string&, const engine::AdErrorInfo& error, const engine::AdInfo&) {
  DebugLog(std::string("Rewarded ad failed to display with error code: ") + engine::AdErrorCodeName(error.code));
  isAdloading_vd = false;
  LoadRewardedAd();
}

void Adscaller::OnRewardedDisplayed(const std::string&, const engine::AdInfo&) { DebugLog("Rewarded ad displayed"); }

void Adscaller::OnRewardedClicked(const std::string&, const engine::AdInfo&) { DebugLog("Rewarded ad clicked"); }

void Adscaller::OnRewardedHidden(const std::string&, const engine::AdInfo& ad) {
  DebugLog("Rewarded ad dismissed");
  SendClosed(ad, rewardedShownAt_);
  isAdloading_vd = false;
  if (checkisbanner) show_smartbanner();
  LoadRewardedAd();
}

void Adscaller::OnRewardedReceivedReward(const std::string&, const engine::AdReward&, const engine::AdInfo&) {
  // The payout follows the paid impression, not this callback.
  DebugLog("Rewarded ad received reward");
}

void Adscaller::OnRewardedRevenuePaid(const std::string&, const engine::AdInfo& ad) {
  DebugLog("Rewarded ad revenue paid");
  if (MainAdsManagerController::instance) {
    MainAdsManagerController::instance->give_Reward();
  } else {
    LogError("Adscaller: no MainAdsManagerController to pay the rewarded video");
  }
  isAdloading_vd = false;
  SendAdImpression(engine(), ad);
}

// --------------------------------------------------------------------------
// Banner and MRec

void Adscaller::InitializeBannerAds() {
  if (!AdIDs::checkbanner) return;
  auto& sdk = Mediation(engine());
  sdk.banner.loaded.Add(this, &Adscaller::OnBannerLoaded);
  sdk.banner.loadFailed.Add(this, &Adscaller::OnBannerLoadFailed);
  sdk.banner.clicked.Add(this, &Adscaller::OnBannerClicked);
  sdk.banner.revenuePaid.Add(this, &Adscaller::OnBannerRevenuePaid);
  sdk.CreateBanner(BannerUnit(), engine::AdViewPosition::BottomCenter);
  sdk.SetBannerExtraParameter(BannerUnit(), "adaptive_banner", "false");
  sdk.SetBannerPlacement(BannerUnit(), "show_smartbanner");
  sdk.ShowBanner(BannerUnit());
}

void Adscaller::InitializeMRecAds() {
  if (!AdIDs::checkbig_banner) return;
  auto& sdk = Mediation(engine());
  sdk.mrec.loaded.Add(this, &Adscaller::OnMRecLoaded);
  sdk.mrec.loadFailed.Add(this, &Adscaller::OnMRecLoadFailed);
  sdk.mrec.clicked.Add(this, &Adscaller::OnMRecClicked);
  sdk.mrec.revenuePaid.Add(this, &Adscaller::OnMRecRevenuePaid);
  // Created hidden; a native-ad placeholder shows it, under its own name.
  sdk.CreateMRec(MRecUnit(), engine::AdViewPosition::TopLeft);
  sdk.SetMRecPlacement(MRecUnit(), "show_admob_mediumrectangle");
}

void Adscaller::OnBannerLoaded(const std::string&, const engine::AdInfo&) {
  checkisbanner = true;
  if (!OneTime_SB) {
    OneTime_SB = true;
    hide_smartbanner();
  }
  if (const auto* appOpen = AppOpenAdManager::Existing(engine()); appOpen && appOpen->isShowingAd) hide_smartbanner();
  DebugLog("Banner ad loaded");
}

void Adscaller::OnBannerLoadFailed(const std::string&, const engine::AdErrorInfo& error) {
  checkisbanner = false;
  DebugLog(std::string("Banner ad failed to load with error code: ") + engine::AdErrorCodeName(error.code));
}

void Adscaller::OnBannerClicked(const std::string&, const engine::AdInfo&) { DebugLog("Banner ad clicked"); }

void Adscaller::OnBannerRevenuePaid(const std::string&, const engine::AdInfo& ad) {
  DebugLog("Banner ad revenue paid");
  SendAdImpression(engine(), ad);
}

void Adscaller::OnMRecLoaded(const std::string&, const engine::AdInfo&) {
  checkisrectangle = true;
  DebugLog("MRec ad loaded");
}

void Adscaller::OnMRecLoadFailed(const std::string&, const engine::AdErrorInfo& error) {
  checkisrectangle = false;
  DebugLog(std::string("MRec ad failed to load with error code: ") + engine::AdErrorCodeName(error.code));
}

void Adscaller::OnMRecClicked(const std::string&, const engine::AdInfo&) { DebugLog("MRec ad clicked"); }

void Adscaller::OnMRecRevenuePaid(const std::string&, const engine::AdInfo& ad) {
  DebugLog("MRec ad revenue paid");
  SendAdImpression(engine(), ad);
}

void Adscaller::show_smartbanner() {
  if (checkisbanner) Mediation(engine()).ShowBanner(BannerUnit());
}

void Adscaller::show_admob_smartbanner() { show_smartbanner(); }

void Adscaller::hide_smartbanner() { Mediation(engine()).HideBanner(BannerUnit()); }

void Adscaller::hide_admob_smartbanner() { hide_smartbanner(); }

void Adscaller::show_admob_mediumrectangle() {
  if (checkisrectangle) Mediation(engine()).ShowMRec(MRecUnit());
}

void Adscaller::hide_admob_mediumrectangle() { Mediation(engine()).HideMRec(MRecUnit()); }

void Adscaller::ShowMRecAt(const std::string& spot) {
  if (!checkisrectangle) return;
  Mediation(engine()).SetMRecPlacement(MRecUnit(), spot);
  show_admob_mediumrectangle();
}

// --------------------------------------------------------------------------
// Store links and the return to the app

void Adscaller::rateus_Link() {
  if (auto* device = engine().Service<engine::Device>()) {
    const std::string url = StoreDetailsUrl(device->PackageId());
    device->OpenURL(url);
    SendStoreClick(engine(), "rateus_Link", url);
  }
}

void Adscaller::moreapps_Link() {
  if (auto* device = engine().Service<engine::Device>()) {
    const std::string url =
        StoreSearchUrl(AdIDs::Account_Name().value_or(engine().settings().GetString("app.accountName")));
    device->OpenURL(url);
    SendStoreClick(engine(), "moreapps_Link", url);
  }
}

void Adscaller::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  if (!AdIDs::checkopen_ad) return;
  if (!AdIDs::Check_FocusAd) {
    auto& appOpen = AppOpenAdManager::Instance(engine());
    if (appOpen.IsAdAvailable())
      appOpen.ShowAdIfAvailable("OnApplicationFocus");
    else
      appOpen.LoadAd();
  }
  AdIDs::Check_FocusAd = false;
}

}  // namespace game
