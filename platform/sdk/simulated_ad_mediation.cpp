#include "platform/sdk/simulated_ad_mediation.h"

#include <algorithm>

#include "platform/device/device.h"
#include "platform/engine/engine.h"

namespace engine {

namespace {
constexpr size_t kMaxCalls = 4096;
constexpr const char* kLogPrefix = "[ads-sim] ";
}  // namespace

SimulatedAdMediation::SimulatedAdMediation(Engine& engine, SimulatedAdSettings settings)
    : engine_(engine), settings_(std::move(settings)), random_(settings_.seed) {}

SimulatedAdMediation::~SimulatedAdMediation() { *alive_ = false; }

template <class F>
void SimulatedAdMediation::Deliver(F f) {
  engine_.Post([alive = alive_, f = std::move(f)] {
    if (*alive) f();
  });
}

double SimulatedAdMediation::Now() const { return engine_.time().realtimeSinceStartup; }

bool SimulatedAdMediation::Online() const {
  const Device* device = engine_.Service<Device>();
  return !device || device->InternetReachability() != Reachability::NotReachable;
}

void SimulatedAdMediation::Record(std::string call) {
  if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 4);
  calls_.push_back(std::move(call));
}

size_t SimulatedAdMediation::CountCalls(const std::string& call) const {
  return static_cast<size_t>(std::count(calls_.begin(), calls_.end(), call));
}

SimulatedAdMediation::Unit* SimulatedAdMediation::Find(AdFormat format, const std::string& id) {
  auto it = units_.find({format, id});
  return it == units_.end() ? nullptr : &it->second;
}

const SimulatedAdMediation::Unit* SimulatedAdMediation::Find(AdFormat format, const std::string& id) const {
  auto it = units_.find({format, id});
  return it == units_.end() ? nullptr : &it->second;
}

SimulatedAdMediation::Unit& SimulatedAdMediation::Get(AdFormat format, const std::string& id) {
  Unit& u = units_[{format, id}];
  u.format = format;
  u.id = id;
  return u;
}

SimulatedAdMediation::Unit* SimulatedAdMediation::ShowingUnit() {
  for (auto& [key, u] : units_)
    if (u.phase == Phase::Showing) return &u;
  return nullptr;
}

// --------------------------------------------------------------------------
// Initialisation

void SimulatedAdMediation::SetSdkKey(std::string key) {
  Record("SetSdkKey");
  key_ = std::move(key);
}

void SimulatedAdMediation::InitializeSdk() {
  Record("InitializeSdk");
  if (initialized_ || initDue_ >= 0) return;
  if (!IsWellFormedSdkKey(key_)) {
    // Never echo the key: it is a secret of the publisher.
    engine_.log().LogError(std::string(kLogPrefix) +
                           "the SDK key is missing or malformed (86 letters, digits or '_' expected); "
                           "the SDK stays uninitialised");
    return;
  }
  if (settings_.manual) {
    initialized_ = true;
    Deliver([this] { sdkInitialized.Raise(SdkConfiguration{true}); });
    return;
  }
  initDue_ = Now() + std::max(0.0, settings_.initSeconds);
}

// --------------------------------------------------------------------------
// Full-screen ads

void SimulatedAdMediation::Load(AdFormat format, const std::string& id) {
  Record(std::string("Load") + AdFormatLabel(format) + " " + id);
  Unit& u = Get(format, id);
  if (u.phase != Phase::Idle) return;  // already loading, loaded or on screen
  StartLoad(u);
}

void SimulatedAdMediation::StartLoad(Unit& u) {
  u.phase = Phase::Loading;
  u.due = Now() + std::max(0.0, settings_.loadLatencySeconds);
  if (!initialized_)
    Fail(u, AdErrorCode::Unspecified, "the SDK is not initialised");
  else if (u.id.empty())
    Fail(u, AdErrorCode::AdLoadFailed, "empty ad unit id");
}

bool SimulatedAdMediation::IsReady(AdFormat format, const std::string& id) const {
  const Unit* u = Find(format, id);
  return u && u->phase == Phase::Ready;
}

void SimulatedAdMediation::Show(AdFormat format, const std::string& id, const std::string& placement) {
  Record(std::string("Show") + AdFormatLabel(format) + " " + id);
  Unit& u = Get(format, id);
  const auto failDisplay = [&](AdErrorCode code, std::string message) {
    AdInfo info = u.ad;
    if (u.phase != Phase::Ready) {
      info = AdInfo{};
      info.adUnitIdentifier = id;
      info.adFormat = AdFormatLabel(format);
    }
    Deliver([this, format, id, info, error = AdErrorInfo{code, std::move(message)}] {
      EventsOf(format).displayFailed.Raise(id, error, info);
    });
  };
  if (u.phase != Phase::Ready) return failDisplay(AdErrorCode::FullscreenAdNotReady, "no ad is ready");
  if (ShowingUnit()) return failDisplay(AdErrorCode::FullscreenAdAlreadyShowing, "another ad is on screen");
  // As on a phone: an app that is not in the foreground cannot open an ad's screen.
  if (!engine_.applicationFocused() || engine_.applicationInBackground())
    return failDisplay(AdErrorCode::AdDisplayFailed, "the app is not in the foreground");
  u.phase = Phase::Showing;
  u.placement = placement;
  u.ad.placement = placement;
  u.displayed = false;
  u.completed = false;
  u.confirmingClose = false;
  u.due = -1;
  if (!settings_.manual) Display(format, id);
}

bool SimulatedAdMediation::Display(AdFormat format, const std::string& id) {
  Unit* u = Find(format, id);
  if (!u || u->phase != Phase::Showing || u->displayed) return false;
  u->displayed = true;
  u->shownAt = Now();
  // Headless every ad closes itself after its duration; in a window only a
  // rewarded video's countdown runs out by itself.
  if (!settings_.manual && (settings_.headless || format == AdFormat::Rewarded))
    u->due = u->shownAt + std::max(0.0, settings_.Of(format).durationSeconds);
  Deliver([this, format, id, info = u->ad] { EventsOf(format).displayed.Raise(id, info); });
  // A rewarded view pays when it is completed, the others at once.
  if (!settings_.manual && format != AdFormat::Rewarded) PayRevenue(format, id);
  if (settings_.fullscreenTakesFocus) {
    // The ad's screen takes the app out of the foreground once the game has
    // seen the callbacks above; not if the ad is gone again by then.
    const uint64_t show = ++u->showSerial;
    Deliver([this, format, id, show] {
      Unit* shown = Find(format, id);
      if (!shown || shown->phase != Phase::Showing || shown->showSerial != show) return;
      shown->tookFocus = true;
      engine_.SetApplicationFocus(false);
      engine_.SetApplicationInBackground(true);
    });
  }
  return true;
}

bool SimulatedAdMediation::FailDisplay(AdFormat format, const std::string& id, AdErrorCode code) {
  Unit* u = Find(format, id);
  if (!u || u->phase != Phase::Showing) return false;
  u->phase = Phase::Idle;
  u->due = -1;
  u->displayed = false;
  Deliver([this, format, id, info = u->ad, code] {
    EventsOf(format).displayFailed.Raise(id, AdErrorInfo{code, "the ad could not be shown"}, info);
  });
  ReturnFocus(*u);
  return true;
}

bool SimulatedAdMediation::Click(AdFormat format, const std::string& id) {
  Unit* u = Find(format, id);
  const bool onScreen = u && (IsView(format) ? u->hasAd : u->phase == Phase::Showing);
  if (!onScreen) return false;
  Deliver([this, format, id, info = u->ad] { EventsOf(format).clicked.Raise(id, info); });
  return true;
}

bool SimulatedAdMediation::PayRevenue(AdFormat format, const std::string& id) {
  Unit* u = Find(format, id);
  const bool onScreen = u && (IsView(format) ? u->hasAd : u->phase == Phase::Showing);
  if (!onScreen) return false;
  Deliver([this, format, id, info = u->ad] { EventsOf(format).revenuePaid.Raise(id, info); });
  return true;
}

bool SimulatedAdMediation::GrantReward(AdFormat format, const std::string& id) {
  Unit* u = Find(format, id);
  if (!u || format != AdFormat::Rewarded || u->phase != Phase::Showing) return false;
  Deliver([this, id, info = u->ad] { rewarded.receivedReward.Raise(id, AdReward{"coins", 1}, info); });
  return true;
}

bool SimulatedAdMediation::Close(AdFormat format, const std::string& id) {
  Unit* u = Find(format, id);
  if (!u || u->phase != Phase::Showing) return false;
  Finish(*u, false);
  return true;
}

void SimulatedAdMediation::CompleteVideo(Unit& u) {
  u.completed = true;
  PayRevenue(u.format, u.id);
  GrantReward(u.format, u.id);
}

double SimulatedAdMediation::SecondsShown(const Unit& u) const {
  return (u.confirmingClose ? u.pausedAt : Now()) - u.shownAt;
}

void SimulatedAdMediation::Finish(Unit& u, bool grantReward) {
  if (grantReward) GrantReward(u.format, u.id);
  u.phase = Phase::Idle;
  u.due = -1;
  u.displayed = false;
  u.confirmingClose = false;
  Deliver([this, format = u.format, id = u.id, info = u.ad] { EventsOf(format).hidden.Raise(id, info); });
  ReturnFocus(u);
  // The ad views were covered; one that got a new ad meanwhile is seen now.
  for (auto& [key, view] : units_)
    if (IsView(view.format)) PayViewImpressionIfShown(view);
}

void SimulatedAdMediation::ReturnFocus(Unit& u) {
  // At once, not through the queue: the app is back in the foreground before
  // any game code runs again, so nothing can show an ad in between.
  if (!u.tookFocus) return;
  u.tookFocus = false;
  engine_.SetApplicationInBackground(false);
  engine_.SetApplicationFocus(true);
}

bool SimulatedAdMediation::FullscreenOnScreen() const {
  for (const auto& [key, u] : units_)
    if (u.phase == Phase::Showing && u.displayed) return true;
  return false;
}

// --------------------------------------------------------------------------
// Ad views

void SimulatedAdMediation::CreateView(AdFormat format, const std::string& id, AdViewPosition position) {
  Record(std::string(format == AdFormat::Banner ? "CreateBanner " : "CreateMRec ") + id + " " +
         AdViewPositionName(position));
  Unit& u = Get(format, id);
  u.created = true;
  u.visible = false;
  u.position = position;
  if (u.phase == Phase::Idle) StartLoad(u);
}

void SimulatedAdMediation::SetBannerExtraParameter(const std::string& id, const std::string& key,
                                                   const std::string& value) {
  Record("SetBannerExtraParameter " + id + " " + key + "=" + value);
  Get(AdFormat::Banner, id).extras[key] = value;
}

void SimulatedAdMediation::SetViewVisible(AdFormat format, const std::string& id, bool visible) {
  Record(std::string(visible ? "Show" : "Hide") + (format == AdFormat::Banner ? "Banner " : "MRec ") + id);
  // Showing or hiding a view that was never created does nothing.
  Unit* u = Find(format, id);
  if (!u || !u->created) return;
  u->visible = visible;
  PayViewImpressionIfShown(*u);
}

void SimulatedAdMediation::SetViewPlacement(AdFormat format, const std::string& id, const std::string& placement) {
  Unit& u = Get(format, id);
  u.placement = placement;
  u.ad.placement = placement;  // the ad on screen now is reported under it too
}

void SimulatedAdMediation::PayViewImpressionIfShown(Unit& u) {
  // Under a full-screen ad nobody sees it.
  if (settings_.manual || !u.visible || !u.hasAd || u.impressionPaid || FullscreenOnScreen()) return;
  u.impressionPaid = true;
  Deliver([this, format = u.format, id = u.id, info = u.ad] { EventsOf(format).revenuePaid.Raise(id, info); });
}

// --------------------------------------------------------------------------
// Loads

AdInfo SimulatedAdMediation::NewAd(const Unit& u, const std::string& networkName) {
  AdInfo ad;
  ad.adUnitIdentifier = u.id;
  ad.adFormat = AdFormatLabel(u.format);
  if (!networkName.empty()) {
    ad.networkName = networkName;
  } else if (!settings_.networks.empty()) {
    std::uniform_int_distribution<size_t> pick(0, settings_.networks.size() - 1);
    ad.networkName = settings_.networks[pick(random_)];
  } else {
    ad.networkName = "AppLovin";
  }
  ++served_;
  ad.networkPlacement = "sim-" + std::string(ad.adFormat);
  ad.creativeIdentifier = "sim-creative-" + std::to_string(served_);
  ad.revenue = settings_.Of(u.format).RevenueOf(ad.networkName);
  ad.placement = u.placement;
  return ad;
}

void SimulatedAdMediation::Fill(Unit& u, const std::string& networkName) {
  u.ad = NewAd(u, networkName);
  if (IsView(u.format)) {
    u.phase = Phase::Idle;
    u.hasAd = true;
    u.due = settings_.adViewRefreshSeconds > 0 ? Now() + settings_.adViewRefreshSeconds : -1;
    u.impressionPaid = false;
    Deliver([this, format = u.format, id = u.id, info = u.ad] { EventsOf(format).loaded.Raise(id, info); });
    // A hidden view's ad counts once it is shown (by hand in manual mode).
    PayViewImpressionIfShown(u);
    return;
  }
  u.phase = Phase::Ready;
  u.due = -1;
  Deliver([this, format = u.format, id = u.id, info = u.ad] { EventsOf(format).loaded.Raise(id, info); });
}

void SimulatedAdMediation::Fail(Unit& u, AdErrorCode code, std::string message) {
  u.phase = Phase::Idle;
  if (IsView(u.format)) u.hasAd = false;  // a failed refresh leaves the view empty, not the old ad
  u.due = IsView(u.format) && settings_.adViewRefreshSeconds > 0 ? Now() + settings_.adViewRefreshSeconds : -1;
  Deliver([this, format = u.format, id = u.id, error = AdErrorInfo{code, std::move(message)}] {
    EventsOf(format).loadFailed.Raise(id, error);
  });
}

void SimulatedAdMediation::ResolveLoad(Unit& u) {
  if (!Online()) return Fail(u, AdErrorCode::NoNetwork, "no internet connection");
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  if (chance(random_) < settings_.Of(u.format).fillRate)
    Fill(u, {});
  else
    Fail(u, AdErrorCode::NoFill, "no fill");
}

bool SimulatedAdMediation::CompleteLoad(AdFormat format, const std::string& id, const std::string& networkName) {
  Unit* u = Find(format, id);
  if (!u || !(u->phase == Phase::Loading || (IsView(format) && u->created))) return false;
  Fill(*u, networkName);
  return true;
}

bool SimulatedAdMediation::FailLoad(AdFormat format, const std::string& id, AdErrorCode code) {
  Unit* u = Find(format, id);
  if (!u || !(u->phase == Phase::Loading || (IsView(format) && u->created))) return false;
  Fail(*u, code, "load failed");
  return true;
}

// --------------------------------------------------------------------------
// The automatic steps

void SimulatedAdMediation::Tick() {
  if (settings_.manual) return;
  const double now = Now();
  if (initDue_ >= 0 && now >= initDue_) {
    initDue_ = -1;
    initialized_ = true;
    Deliver([this] { sdkInitialized.Raise(SdkConfiguration{true}); });
  }
  const bool covered = FullscreenOnScreen();
  for (auto& [key, u] : units_) {
    if (u.due < 0 || now < u.due) continue;
    if (covered && IsView(u.format)) continue;  // ad views wait while the app is in the background
    switch (u.phase) {
      case Phase::Loading:
        ResolveLoad(u);
        break;
      case Phase::Showing:
        if (u.format == AdFormat::Rewarded && !u.completed) CompleteVideo(u);
        if (settings_.headless)
          Finish(u, false);
        else
          u.due = -1;  // the window's close button ends it
        break;
      case Phase::Idle:
        // An ad view retries a failed load and refreshes its ad on the
        // interval, hidden or not (as the network's views do unless told to
        // stop); a new ad counts once it is on screen.
        if (IsView(u.format) && u.created) StartLoad(u);
        break;
      case Phase::Ready:
        break;
    }
  }
}

// --------------------------------------------------------------------------
// The window layer

AdOverlayState SimulatedAdMediation::Overlay() const {
  AdOverlayState state;
  for (const auto& [key, u] : units_) {
    if (IsView(u.format)) {
      if (u.created && u.visible && u.hasAd)
        state.views.push_back(AdViewOverlay{u.format, u.id, u.position, u.ad.networkName});
      continue;
    }
    if (u.phase != Phase::Showing || !u.displayed) continue;
    FullscreenAdOverlay f;
    f.format = u.format;
    f.adUnitId = u.id;
    f.networkName = u.ad.networkName;
    f.secondsShown = SecondsShown(u);
    if (u.format == AdFormat::Rewarded && !u.completed)
      f.secondsLeft = std::max(0.0, settings_.rewarded.durationSeconds - f.secondsShown);
    f.closeButton = true;
    f.confirmingClose = u.confirmingClose;
    state.fullscreen = f;
  }
  return state;
}

void SimulatedAdMediation::CloseFullscreen() {
  Unit* u = ShowingUnit();
  if (!u || !u->displayed || u->confirmingClose) return;
  if (u->format == AdFormat::Rewarded && !u->completed) {
    if (SecondsShown(*u) < settings_.rewarded.durationSeconds) {
      u->confirmingClose = true;  // ask before the reward is lost; the countdown waits
      u->pausedAt = Now();
      u->due = -1;
      return;
    }
    // The countdown ended this frame, before the automatic step saw it.
    if (settings_.manual)
      GrantReward(u->format, u->id);
    else
      CompleteVideo(*u);
  }
  Finish(*u, false);
}

void SimulatedAdMediation::ConfirmCloseFullscreen() {
  Unit* u = ShowingUnit();
  if (!u || !u->confirmingClose) return;
  Finish(*u, false);  // closed early: no paid view, no reward
}

void SimulatedAdMediation::ResumeFullscreen() {
  Unit* u = ShowingUnit();
  if (!u || !u->confirmingClose) return;
  u->shownAt += Now() - u->pausedAt;
  u->confirmingClose = false;
  if (!settings_.manual) u->due = u->shownAt + std::max(0.0, settings_.rewarded.durationSeconds);
}

void SimulatedAdMediation::ClickFullscreen() {
  if (Unit* u = ShowingUnit()) Click(u->format, u->id);
}

bool SimulatedAdMediation::IsLoading(AdFormat format, const std::string& id) const {
  const Unit* u = Find(format, id);
  return u && u->phase == Phase::Loading;
}

bool SimulatedAdMediation::IsShowing(AdFormat format, const std::string& id) const {
  const Unit* u = Find(format, id);
  return u && u->phase == Phase::Showing;
}

bool SimulatedAdMediation::IsViewVisible(AdFormat format, const std::string& id) const {
  const Unit* u = Find(format, id);
  return u && u->created && u->visible;
}

std::string SimulatedAdMediation::ExtraParameter(AdFormat format, const std::string& id, const std::string& key) const {
  const Unit* u = Find(format, id);
  if (!u) return {};
  auto it = u->extras.find(key);
  return it == u->extras.end() ? std::string() : it->second;
}

}  // namespace engine
