// A simulated ad network behind the AdMediation interface. It fills load
// requests after a latency with a fill rate, picks a network name, pays a set
// revenue per impression and delivers every callback through the engine's
// main-thread queue. All of its timing is real time, so ads go on while the
// game is paused.
//
// Automatic mode (the game): loads answer by themselves; a shown interstitial
// or app-open ad reports displayed and its paid impression at once; a
// rewarded video reports displayed at once and, when its countdown ends, its
// paid impression and the reward (rewarded views are paid per completed
// view). Headless, a full-screen ad closes itself after its duration; in
// window mode it waits for CloseFullscreen (the overlay's close button). A
// rewarded video may be closed during its countdown: the overlay asks first
// (ConfirmCloseFullscreen gives up the reward, ResumeFullscreen goes on) and
// one closed early pays neither impression nor reward. Ad views report a paid
// impression when an ad is on screen: when a shown view is filled (each
// refresh), or when a filled view is first shown; they refresh on an interval,
// shown or hidden (as the network's views do unless told to stop), and retry
// a failed load on the same interval.
//
// Like the phone's separate ad screen, a displayed full-screen ad takes the
// app out of the foreground (focus lost and the engine in the background, on
// the frame after it displayed, once its displayed and paid callbacks have
// reached the game) and brings it back the moment it closes, before any game
// code runs again; unless fullscreenTakesFocus is off. A show while the app is
// not in the foreground fails to display. While a full-screen ad is up the ad
// views neither refresh nor count impressions.
//
// Overlay() is the plain-data picture of what is on screen for the window
// layer to draw; headless runs never look at it.
//
// Manual mode (tests): nothing happens by itself; the Complete/Fail/Display/
// Click/PayRevenue/GrantReward/Close calls step each ad by hand. The SDK still
// becomes ready on the frame after InitializeSdk with a valid key.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/ad_overlay.h"
#include "platform/sdk/sdk_key.h"
#include "platform/sdk/simulated_ad_settings.h"

namespace engine {

class Engine;

class SimulatedAdMediation final : public AdMediation {
 public:
  SimulatedAdMediation(Engine& engine, SimulatedAdSettings settings);
  ~SimulatedAdMediation() override;
  SimulatedAdMediation(const SimulatedAdMediation&) = delete;
  SimulatedAdMediation& operator=(const SimulatedAdMediation&) = delete;

  // --- AdMediation
  void SetSdkKey(std::string key) override;
  void InitializeSdk() override;
  bool IsInitialized() const override { return initialized_; }
  void LoadInterstitial(const std::string& adUnitId) override { Load(AdFormat::Interstitial, adUnitId); }
  bool IsInterstitialReady(const std::string& adUnitId) const override {
    return IsReady(AdFormat::Interstitial, adUnitId);
  }
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {}) override {
    Show(AdFormat::Interstitial, adUnitId, placement);
  }
  void LoadRewardedAd(const std::string& adUnitId) override { Load(AdFormat::Rewarded, adUnitId); }
  bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsReady(AdFormat::Rewarded, adUnitId); }
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {}) override {
    Show(AdFormat::Rewarded, adUnitId, placement);
  }
  void LoadAppOpenAd(const std::string& adUnitId) override { Load(AdFormat::AppOpen, adUnitId); }
  bool IsAppOpenAdReady(const std::string& adUnitId) const override { return IsReady(AdFormat::AppOpen, adUnitId); }
  void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = {}) override {
    Show(AdFormat::AppOpen, adUnitId, placement);
  }
  void CreateBanner(const std::string& adUnitId, AdViewPosition position) override {
    CreateView(AdFormat::Banner, adUnitId, position);
  }
  void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) override;
  void ShowBanner(const std::string& adUnitId) override { SetViewVisible(AdFormat::Banner, adUnitId, true); }
  void HideBanner(const std::string& adUnitId) override { SetViewVisible(AdFormat::Banner, adUnitId, false); }
  void CreateMRec(const std::string& adUnitId, AdViewPosition position) override {
    CreateView(AdFormat::MRec, adUnitId, position);
  }
  void ShowMRec(const std::string& adUnitId) override { SetViewVisible(AdFormat::MRec, adUnitId, true); }
  void HideMRec(const std::string& adUnitId) override { SetViewVisible(AdFormat::MRec, adUnitId, false); }
  void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) override {
    SetViewPlacement(AdFormat::Banner, adUnitId, placement);
  }
  void SetMRecPlacement(const std::string& adUnitId, const std::string& placement) override {
    SetViewPlacement(AdFormat::MRec, adUnitId, placement);
  }

  // Runs the automatic steps that are due; the engine calls it once a frame.
  void Tick();

  // --- stepping by hand (manual mode; they work in automatic mode too).
  // Each returns false, doing nothing, when the ad is not in a state where
  // the step applies (no load in flight, nothing shown, ...).
  // A load in flight (or, for an ad view, a created view) is filled.
  bool CompleteLoad(AdFormat format, const std::string& adUnitId, const std::string& networkName = {});
  bool FailLoad(AdFormat format, const std::string& adUnitId, AdErrorCode code = AdErrorCode::NoFill);
  // The shown full-screen ad reports it is on screen, or that it could not be.
  bool Display(AdFormat format, const std::string& adUnitId);
  bool FailDisplay(AdFormat format, const std::string& adUnitId, AdErrorCode code = AdErrorCode::AdDisplayFailed);
  // A shown full-screen ad or a loaded ad view.
  bool Click(AdFormat format, const std::string& adUnitId);
  bool PayRevenue(AdFormat format, const std::string& adUnitId);
  bool GrantReward(AdFormat format, const std::string& adUnitId);
  // The shown full-screen ad closes.
  bool Close(AdFormat format, const std::string& adUnitId);

  // --- the window layer
  AdOverlayState Overlay() const;
  // The overlay's close button: closes the full-screen ad. During a rewarded
  // countdown it only asks whether to give up the reward (the countdown
  // pauses); once the countdown is over a rewarded ad has paid and closes.
  void CloseFullscreen();
  // The answers to that question: close without reward, or watch on.
  void ConfirmCloseFullscreen();
  void ResumeFullscreen();
  // A tap on the full-screen ad.
  void ClickFullscreen();

  // --- inspection (tests, the simulated player)
  // A full-screen ad is displayed, covering the game and the ad views.
  bool FullscreenOnScreen() const;
  bool IsLoading(AdFormat format, const std::string& adUnitId) const;
  bool IsShowing(AdFormat format, const std::string& adUnitId) const;
  // A created ad view that is not hidden (whether or not it holds an ad yet).
  bool IsViewVisible(AdFormat format, const std::string& adUnitId) const;
  std::string ExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key) const;
  // Every request the game made, oldest first ("LoadInterstitial id", "ShowBanner id",
  // "InitializeSdk", ...); the SDK key itself is never recorded. Keeps the latest 4096.
  const std::vector<std::string>& Calls() const { return calls_; }
  size_t CountCalls(const std::string& call) const;
  void ClearCalls() { calls_.clear(); }
  const SimulatedAdSettings& settings() const { return settings_; }
  void SetManual(bool manual) { settings_.manual = manual; }

 private:
  enum class Phase { Idle, Loading, Ready, Showing };
  struct Unit {
    AdFormat format = AdFormat::Interstitial;
    std::string id;
    Phase phase = Phase::Idle;
    double due = -1;  // real time of the next automatic step, -1 for none
    AdInfo ad;
    // ad views
    bool created = false;
    bool visible = false;
    bool hasAd = false;
    bool impressionPaid = false;  // the current ad's impression was reported
    AdViewPosition position = AdViewPosition::BottomCenter;
    std::map<std::string, std::string> extras;
    // full-screen
    bool displayed = false;
    double shownAt = 0;           // real time it was displayed, moved on by pauses of the countdown
    bool completed = false;       // rewarded: the countdown ended and the view was paid
    bool confirmingClose = false;  // rewarded: the give-up-the-reward question is on screen
    double pausedAt = 0;          // when that question came up
    std::string placement;
    uint64_t showSerial = 0;  // counts shows, so a late focus change knows its own
    bool tookFocus = false;   // the app went to the background for this ad
  };
  using Key = std::pair<AdFormat, std::string>;

  static bool IsView(AdFormat f) { return f == AdFormat::Banner || f == AdFormat::MRec; }
  double Now() const;
  bool Online() const;
  void Record(std::string call);
  Unit* Find(AdFormat format, const std::string& id);
  const Unit* Find(AdFormat format, const std::string& id) const;
  Unit& Get(AdFormat format, const std::string& id);
  Unit* ShowingUnit();

  void Load(AdFormat format, const std::string& id);
  bool IsReady(AdFormat format, const std::string& id) const;
  void Show(AdFormat format, const std::string& id, const std::string& placement);
  void CreateView(AdFormat format, const std::string& id, AdViewPosition position);
  void SetViewVisible(AdFormat format, const std::string& id, bool visible);
  void SetViewPlacement(AdFormat format, const std::string& id, const std::string& placement);
  void StartLoad(Unit& u);
  void ResolveLoad(Unit& u);
  void Fill(Unit& u, const std::string& networkName);
  // Reports a view's paid impression once its current ad is on screen.
  void PayViewImpressionIfShown(Unit& u);
  void Fail(Unit& u, AdErrorCode code, std::string message);
  void Finish(Unit& u, bool grantReward);
  // Brings the app back to the foreground if this ad took it away.
  void ReturnFocus(Unit& u);
  // A rewarded video watched to its end: its paid impression, then the reward.
  void CompleteVideo(Unit& u);
  double SecondsShown(const Unit& u) const;
  AdInfo NewAd(const Unit& u, const std::string& networkName);

  // Queues a callback for the next frame; dropped if this SDK is gone by then.
  template <class F>
  void Deliver(F f);

  Engine& engine_;
  SimulatedAdSettings settings_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::mt19937_64 random_;
  std::string key_;
  bool initialized_ = false;
  double initDue_ = -1;
  uint64_t served_ = 0;
  std::map<Key, Unit> units_;
  std::vector<std::string> calls_;
};

}  // namespace engine
