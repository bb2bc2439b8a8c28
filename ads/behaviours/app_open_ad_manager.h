// AppOpenAdManager: loads and shows the app-open ad, once during start-up and
// again on returns to the app (the driver decides when). A plain object, one
// per engine, created on first use. While its ad is on screen the banner and
// MRec are hidden and the connectivity guard's black cover hides the game.
#pragma once

#include <string>

#include "platform/engine/live_access.h"
#include "platform/sdk/ad_info.h"

namespace engine {
class Engine;
}

namespace game {

class AppOpenAdManager {
 public:
  // The start-up scene whose presence at load time decides whether the
  // first loaded ad brings the banner back.
  static constexpr const char* kStartupScene = "Startup";

  struct SessionFlags {
    // The first app-open load of the run has neither succeeded nor failed yet.
    bool first_appOpen = true;
  };
  static inline engine::SessionField<&SessionFlags::first_appOpen> first_appOpen;

  // The manager of this engine, created (a new load allowed) on first use.
  static AppOpenAdManager& Instance(engine::Engine& engine);
  // The manager if it exists; never creates one.
  static AppOpenAdManager* Existing(const engine::Engine& engine);

  explicit AppOpenAdManager(engine::Engine& engine);
  ~AppOpenAdManager() = default;
  AppOpenAdManager(const AppOpenAdManager&) = delete;
  AppOpenAdManager& operator=(const AppOpenAdManager&) = delete;

  bool isShowingAd = false;      // an app-open ad is on screen
  bool checking_appopen = true;  // a new load may be requested
  int currentScene = 0;          // handle of the "Startup" scene at the last load request; 0: none

  // The SDK has an app-open ad ready for AdIDs::AppOpenAdUnitId.
  bool IsAdAvailable() const;
  // Subscribes the callbacks (again on every call) and loads.
  void InitializeAppOpenAds();
  // A load or a show before InitializeAppOpenAds subscribes the callbacks
  // once first, so that an ad shown then still takes its cover off; the
  // first InitializeAppOpenAds keeps that subscription.
  void LoadAd();
  // `placement` names what asked for it in the analytics records.
  void ShowAdIfAvailable(const std::string& placement = "ShowAdIfAvailable");

  // SDK callbacks.
  void OnAppOpenLoaded(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnAppOpenLoadFailed(const std::string& adUnitId, const engine::AdErrorInfo& error);
  void OnAppOpenDisplayed(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnAppOpenClicked(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnAppOpenHidden(const std::string& adUnitId, const engine::AdInfo& ad);
  void OnAppOpenDisplayFailed(const std::string& adUnitId, const engine::AdErrorInfo& error, const engine::AdInfo& ad);
  void OnAppOpenRevenuePaid(const std::string& adUnitId, const engine::AdInfo& ad);

 private:
  void Subscribe();
  std::string UnitId() const;
  void ShowBannerIfLoaded();
  void SetBlackCover(bool active);
  void DebugLog(const std::string& text) const;

  // Subscribes once for a load or show that comes before InitializeAppOpenAds;
  // that first InitializeAppOpenAds then adopts the subscription.
  void SubscribeIfNone();

  engine::Engine& engine_;
  std::string standInUnitId_;  // the setting "ads.appOpenAdUnitId", used while none is configured
  double shownAt_ = 0;         // real seconds since start at the last show request
  int subscriptions_ = 0;              // times the callbacks have been subscribed
  bool implicitSubscription_ = false;  // the one subscription so far came from SubscribeIfNone
};

}  // namespace game
