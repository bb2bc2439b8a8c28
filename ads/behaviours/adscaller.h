// Adscaller: the ad driver. It initialises the ad-mediation SDK with the
// configured key and, once the SDK is ready, sets up and loads the
// interstitial, rewarded, banner and MRec formats that AdIDs allows. The game
// reaches it through five interstitial placements, the rewarded request (via
// MainAdsManagerController), banner and MRec show/hide and two store links.
// On a return to the app it decides whether an app-open ad is shown, and it
// reports every paid impression as "ad_impression".
#pragma once

#include <cstdint>
#include <string>

#include "ads/behaviours/ad_driver_port.h"
#include "ads/behaviours/ad_runtime.h"
#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"
#include "platform/sdk/ad_info.h"

namespace game {

// OneTime_SB and checkisbanner are the port's (ad_driver_port.h).
class Adscaller : public AdDriverPort {
 public:
  static inline engine::LiveInstance<Adscaller> instance;

  bool isAdloading_inster = false;  // a guarded interstitial load is in flight
  bool isAdloading_vd = false;      // a guarded rewarded load is in flight
  bool checkisrectangle = false;    // an MRec is loaded
  int32_t temcountapopn = 0;        // interstitials that may be followed by an app-open ad
  int32_t CurrentInterval = 0;      // whole real seconds since start at the last interstitial show

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

  // Interstitial placements; each is skipped while its AdIDs switch is true.
  void on_pause_AD();
  void on_GP_AD();
  void on_fail_sucess_commercial_AD();
  void on_levelselection();
  void on_exit_AD();

  bool ShowRewardedAd() override;

  void show_smartbanner() override;
  void show_admob_smartbanner();
  void hide_smartbanner() override;
  void hide_admob_smartbanner();
  void show_admob_mediumrectangle();
  void hide_admob_mediumrectangle() override;
  // show_admob_mediumrectangle for a native-ad spot, whose name the MRec's
  // impressions are reported under.
  void ShowMRecAt(const std::string& spot);
  // The interstitial placement that ran last ("on_GP_AD", ...; empty before any).
  const std::string& lastPlacement() const { return lastPlacement_; }
  void rateus_Link();
  void moreapps_Link();

  static void Bind(engine::ClassBuilder<Adscaller>& c);

  // --- SDK callbacks
  void OnSdkInitialized(const engine::SdkConfiguration& configuration);
  void OnInterstitialLoaded(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnInterstitialLoadFailed(const std::string& adUnitId, const engine::AdErrorInfo& error);
  void OnInterstitialDisplayFailed(const std::string& adUnitId, const engine::AdErrorInfo& error,
                                   const engine::AdInfo& ad);
  void OnInterstitialHidden(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnInterstitialRevenuePaid(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnRewardedLoaded(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnRewardedLoadFailed(const std::string& adUnitId, const engine::AdErrorInfo& error);
  void OnRewardedDisplayFailed(const std::string& adUnitId, const engine::AdErrorInfo& error, const engine::AdInfo& ad);
  void OnRewardedDisplayed(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnRewardedClicked(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnRewardedHidden(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnRewardedReceivedReward(const std::string& adUnitId, const engine::AdReward& reward, const engine::AdInfo& ad);
  void OnRewardedRevenuePaid(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnBannerLoaded(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnBannerLoadFailed(const std::string& adUnitId, const engine::AdErrorInfo& error);
  void OnBannerClicked(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnBannerRevenuePaid(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnMRecLoaded(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnMRecLoadFailed(const std::string& adUnitId, const engine::AdErrorInfo& error);
  void OnMRecClicked(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnMRecRevenuePaid(const std::string& adUnitId, const engine::AdInfo& ad);

 private:
  void Placement(bool skip, const char* name);
  void ShowInterstitial(const std::string& placement);
  // Reports how long a full-screen ad was on screen, from its show request.
  void SendClosed(const engine::AdInfo& ad, double shownAt) const;
  void InitializeInterstitialAds();
  void LoadInterstitial();
  void InitializeRewardedAds();
  void LoadRewardedAd();
  void InitializeBannerAds();
  void InitializeMRecAds();
  void DebugLog(const std::string& text) const;
  // The configured ad-unit ids, or the stand-in id while none is configured.
  std::string InterstitialUnit() const;
  std::string RewardedUnit() const;
  std::string BannerUnit() const;
  std::string MRecUnit() const;

  AdStandIns standIns_;  // read from the settings when the driver starts
  std::string lastPlacement_;
  double interstitialShownAt_ = 0;  // real seconds since start at the show request
  double rewardedShownAt_ = 0;
};

}  // namespace game
