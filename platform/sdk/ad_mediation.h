// The ad-mediation SDK as the game uses it: an SDK key, initialisation with a
// ready event, and interstitial, rewarded, app-open, banner and MRec ads by
// ad-unit id, each format with its callback events.
//
// Every event is raised on the main thread, from the engine's main-thread
// queue (never inside the call that caused it), so handlers may touch engine
// objects freely. Handlers are added and removed by (instance, member), like
// every engine Event; a destroyed component's handler is skipped.
#pragma once

#include <string>

#include "platform/engine/events.h"
#include "platform/sdk/ad_info.h"

namespace engine {

// The callbacks of one ad format. Banners and MRecs raise loaded, loadFailed,
// clicked and revenuePaid; full-screen formats raise all of them (the reward
// only for rewarded ads).
struct AdEvents {
  Event<const std::string&, const AdInfo&> loaded;
  Event<const std::string&, const AdErrorInfo&> loadFailed;
  Event<const std::string&, const AdInfo&> displayed;
  Event<const std::string&, const AdErrorInfo&, const AdInfo&> displayFailed;
  Event<const std::string&, const AdInfo&> clicked;
  Event<const std::string&, const AdInfo&> hidden;  // the full-screen ad was closed
  Event<const std::string&, const AdReward&, const AdInfo&> receivedReward;
  Event<const std::string&, const AdInfo&> revenuePaid;  // a paid impression
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  // The SDK key; the SDK reports ready only for a key of its own form.
  virtual void SetSdkKey(std::string key) = 0;
  // Starts initialisation; sdkInitialized is raised once it is ready.
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;

  // Full-screen formats: request a load, ask whether one is ready, show it.
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {}) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {}) = 0;
  virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
  virtual bool IsAppOpenAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = {}) = 0;

  // Ad views. Creating one starts loading it; it stays hidden until shown
  // and is on screen while shown and holding a loaded ad.
  virtual void CreateBanner(const std::string& adUnitId, AdViewPosition position) = 0;
  virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  virtual void CreateMRec(const std::string& adUnitId, AdViewPosition position) = 0;
  virtual void ShowMRec(const std::string& adUnitId) = 0;
  virtual void HideMRec(const std::string& adUnitId) = 0;
  // The placement an ad view's next impressions are reported under (AdInfo::placement).
  virtual void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) = 0;
  virtual void SetMRecPlacement(const std::string& adUnitId, const std::string& placement) = 0;

  Event<const SdkConfiguration&> sdkInitialized;
  AdEvents interstitial;
  AdEvents rewarded;
  AdEvents appOpen;
  AdEvents banner;
  AdEvents mrec;

  AdEvents& EventsOf(AdFormat format);
};

inline AdEvents& AdMediation::EventsOf(AdFormat format) { return ByFormat(*this, format); }

}  // namespace engine
