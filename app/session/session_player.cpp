/*
 * Plays a whole session by polling the screen and tapping controls. RunSession loads the startup
 * scene, then alternates Frame, which decides, with an engine step, which lets the game react.
 * Frame checks the ending conditions, then either waits for the one pending Intent or looks at the
 * active scene, and a look plans at most one tap. Choices made by chance are kept in members,
 * because the same screen is looked at many times before it changes. The draws share one random
 * sequence, so adding, removing or reordering one changes the rest of the session.
 */
#include "app/session/session_player.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>

#include "app/campaign_family.h"
#include "app/session/session_random.h"
#include "app/session/session_screens.h"
#include "core/progress/modes.h"
#include "core/progress/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/simulated_ad_mediation.h"
#include "platform/sdk/simulated_consent.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/player_input.h"

namespace game::app {

namespace {

constexpr double kLookSeconds = 0.2;     // real seconds between looks at the screen
constexpr double kStuckSeconds = 180;    // real seconds with nothing to do: the player is lost
constexpr const char* kQuitEvent = "hs_sim_quit";

// Turns true only on the look where the condition becomes true.
class Rise {
 public:
  bool operator()(bool now) {
    const bool rose = now && !last_;
    last_ = now;
    return rose;
  }

 private:
  bool last_ = false;
};

class Player {
 public:
  Player(engine::Engine& e, const PlayerModel& model, uint64_t seed)
      : e_(e), model_(model), random_(seed), input_(engine::PlayerInput::Of(e)) {
    report_.plannedSeconds = random_.Draw(model.sessionMinutes) * 60;
  }

  // Before every frame; false once the session is over.
  bool Frame();
  SessionReport Report() const { return report_; }

 private:
  // The tap the player is about to make, once their reaction time has passed.
  struct Intent {
    std::string path;  // empty: agree on the consent form
    double due = 0;
  };

  // Null for a null path, so the empty entries of the screen tables can be passed as they are, and
  // null for a hidden object.
  engine::GameObject* Shown(const char* path) const {
    if (!path) return nullptr;
    engine::GameObject* o = e_.Find(path);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  bool Touchable(const char* path) const {
    engine::GameObject* o = Shown(path);
    return o && input_.TouchPoint(*o);
  }
  double Now() const { return e_.time().realtimeSinceStartup; }
  // The reaction time is drawn once per tap: at 100 s, a draw of 0.9 makes the tap due at 100.9 s.
  // Planning already counts as activity for the stuck check.
  void Plan(std::string path) {
    intent_ = Intent{std::move(path), Now() + random_.Draw(model_.reactionSeconds)};
    lastAction_ = Now();
  }
  void Act();
  bool End(const char* reason);
  void WatchFullscreen();
  void Look();
  void LookAtMenu();
  void LookAtLevel(bool parking);
  bool LookAtLevelGrid();
  bool LookAtVehiclePage(bool rose);
  bool LookAtModePanel(bool rose);
  const ModeInfo* CurrentMode() const;

  engine::Engine& e_;
  const PlayerModel& model_;
  SessionRandom random_;
  engine::PlayerInput& input_;
  SessionReport report_;
  std::optional<Intent> intent_;
  double nextLook_ = 0;
  double lastAction_ = 0;

  // Full-screen ads seen, by the real time they came up.
  std::deque<double> adStarts_;
  bool adUp_ = false;

  // Menus.
  Rise mainPanel_, modePanel_, vehiclePage_;
  bool wantsFreeCash_ = false;
  std::size_t chosenMode_ = 0;
  bool lockDecided_ = false;
  std::size_t nextTaps_ = 0;

  // The level being played.
  engine::Ref<engine::Component> controller_;
  int levelIndex_ = -1;
  bool won_ = false;
  int restarts_ = 0;
  double levelStart_ = 0;    // real time
  double nextPause_ = 0;     // game time of the next pause
  bool videoDecided_ = false, nextDecided_ = false, giftDecided_ = false;
  const char* afterCompletion_ = nullptr;
  bool pausedByPlayer_ = false;
  double pauseLength_ = 0, pauseUntil_ = -1;
  const char* afterPause_ = nullptr;
};

bool Player::Frame() {
  WatchFullscreen();
  // WatchFullscreen can end the session through fatigue, and signals it only by the reason left in
  // the report.
  if (!report_.endReason.empty()) return false;
  const double now = Now();
  if (now >= report_.plannedSeconds) return End("length");
  if (now - lastAction_ > kStuckSeconds) return End("stuck");
  if (intent_) {
    if (now >= intent_->due) Act();
    return true;
  }
  if (now < nextLook_) return true;
  nextLook_ = now + kLookSeconds;
  Look();
  return true;
}

// The intent is cleared first, so a tap that can no longer be made is dropped and a later look
// plans afresh.
void Player::Act() {
  const Intent intent = *intent_;
  intent_.reset();
  if (intent.path.empty()) {
    if (auto* consent = dynamic_cast<engine::SimulatedConsent*>(e_.Service<engine::Consent>())) consent->Obtain();
    return;
  }
  // The control may have gone while the player reached for it.
  engine::GameObject* o = Shown(intent.path.c_str());
  if (!o || !input_.TouchPoint(*o)) return;
  e_.log().Log("session: tap " + intent.path);
  if (input_.Tap(*o)) ++report_.taps;
}

// Returns false so that Frame can end and stop in one statement. The report is filled even when
// there is no analytics service.
bool Player::End(const char* reason) {
  report_.endReason = reason;
  report_.seconds = Now();
  if (auto* analytics = e_.Service<engine::Analytics>())
    analytics->LogEvent(kQuitEvent, {{"reason", reason},
                                     {"levels_won", report_.levelsWon},
                                     {"levels_played", report_.levelsPlayed},
                                     {"fullscreen_ads", report_.fullscreenAds},
                                     {"rewarded_taken", report_.rewardedTaken}});
  return false;
}

// Counts full-screen ads (the network's and the house ad) as they come up;
// at each one's close the player may have had enough.
void Player::WatchFullscreen() {
  const auto* ads = dynamic_cast<const engine::SimulatedAdMediation*>(e_.Service<engine::AdMediation>());
  const bool up = (ads && ads->FullscreenOnScreen()) || e_.GetSceneByName(kHouseAdScene) != nullptr;
  const double now = Now();
  if (up && !adUp_) {
    adStarts_.push_back(now);
    ++report_.fullscreenAds;
  }
  // For an ad closing at 400 s with a window of 3 minutes, starts before 220 s are dropped; if
  // five or more remain, the defaults give a 0.35 chance to quit. Below that number no draw is
  // spent.
  if (!up && adUp_) {
    const FatigueModel& f = model_.fatigue;
    while (!adStarts_.empty() && adStarts_.front() < now - f.windowMinutes * 60) adStarts_.pop_front();
    if (static_cast<int>(adStarts_.size()) >= f.fullscreenAds && random_.Chance(f.quitChance)) End("fatigue");
  }
  // An ad on screen may leave the player nothing to tap, so it must not run down the stuck timer.
  if (up) lastAction_ = now;
  adUp_ = up;
}

void Player::Look() {
  if (Touchable(kHouseAdClose)) return Plan(kHouseAdClose);
  const engine::Scene* scene = e_.activeScene();
  const int index = scene ? scene->buildIndex() : -1;
  if (index == kStartupScene) {
    const auto* consent = dynamic_cast<const engine::SimulatedConsent*>(e_.Service<engine::Consent>());
    if (consent && consent->Status() == engine::ConsentStatus::Required) Plan("");
  } else if (index == kMenuScene) {
    LookAtMenu();
  } else if (index == kTransportScene || index == kParkingScene) {
    LookAtLevel(index == kParkingScene);
  }
}

const ModeInfo* Player::CurrentMode() const {
  const auto* store = e_.Service<engine::KeyValueStore>();
  return store ? FindMode(store->GetString(keys::Mode)) : nullptr;
}

void Player::LookAtMenu() {
  // All three are updated before any early return, because a closing that went unnoticed would
  // hide the next opening of the same panel.
  const bool mainRose = mainPanel_(Shown(kMenu.play) != nullptr);
  const bool modeRose = modePanel_(Shown(kMenu.modeBack) != nullptr);
  const bool pageRose = vehiclePage_(Shown(kMenu.carPage.page) || Shown(kMenu.bikePage.page));
  for (const char* once : {kMenu.welcomeClaim, kMenu.exitNo})
    if (Touchable(once)) return Plan(once);
  // Each answers true while its page is shown, even if nothing on it can be tapped yet, which
  // keeps the main panel's logic below from acting.
  if (LookAtLevelGrid() || LookAtVehiclePage(pageRose) || LookAtModePanel(modeRose)) return;
  if (!Shown(kMenu.play)) return;
  if (mainRose) wantsFreeCash_ = random_.Chance(model_.menuVideoChance);
  if (wantsFreeCash_ && Touchable(kMenu.freeCash)) {
    wantsFreeCash_ = false;
    ++report_.rewardedTaken;
    return Plan(kMenu.freeCash);
  }
  if (Touchable(kMenu.play)) Plan(kMenu.play);
}

// The level grid: the mode's highest unlocked level, as a player going on
// with the game picks it.
bool Player::LookAtLevelGrid() {
  if (!Shown(LevelButton(1).c_str())) return false;
  const ModeInfo* mode = CurrentMode();
  const auto* store = e_.Service<engine::KeyValueStore>();
  // Progress counts from 0 and buttons from 1: a stored 3 aims at Level4, a stored 25 is clamped
  // to 19 and aims at Level20. The loop then steps down to the first button that can be touched.
  const int highest = mode && store ? std::clamp(store->GetInt(mode->progressKey), 0, kGridLevels - 1) : 0;
  for (int level = highest; level >= 0; --level) {
    const std::string path = LevelButton(level + 1);
    if (Touchable(path.c_str())) {
      Plan(path);
      break;
    }
  }
  return true;
}

bool Player::LookAtVehiclePage(bool rose) {
  const bool bike = Shown(kMenu.bikePage.page) != nullptr;
  if (!bike && !Shown(kMenu.carPage.page)) return false;
  const VehiclePage& page = bike ? kMenu.bikePage : kMenu.carPage;
  // Drawn once per opening. Weights 6, 3, 1 mean no tap on "next" six times in ten and two taps
  // one time in ten.
  if (rose) nextTaps_ = random_.Pick(model_.vehicleWeights);
  if (nextTaps_ > 0 && Touchable(page.next)) {
    --nextTaps_;
    Plan(page.next);
  } else if (Touchable(page.select)) {
    Plan(page.select);
  } else if (Touchable(page.previous)) {
    Plan(page.previous);  // the vehicle shown is locked: back towards the free one
  }
  return true;
}

bool Player::LookAtModePanel(bool rose) {
  if (!Shown(kMenu.modeBack)) return false;
  if (rose) {
    chosenMode_ = random_.Pick(model_.modeWeights);
    lockDecided_ = false;
  }
  const ModeCard& card = kModeCards[chosenMode_];
  if (Touchable(card.lockWatch)) {
    // One decision per opening of the panel: if the lock can still be tapped after the video was
    // chosen, the next look falls through to the open modes.
    if (!lockDecided_) {
      lockDecided_ = true;
      if (random_.Chance(model_.rewardedAcceptance)) {
        ++report_.rewardedTaken;
        Plan(card.lockWatch);
        return true;
      }
    }
    // Not worth a video: one of the open modes, by the same weights.
    std::array<double, 4> open = model_.modeWeights;
    // With both bike modes locked, weights 4, 2, 3, 1 become 4, 0, 3, 0, so the first card is
    // picked four times in seven. If no weight is left, index 0 serves, as it has no lock. A later
    // look taps the card.
    for (std::size_t i = 0; i < open.size(); ++i)
      if (kModeCards[i].lockWatch && Shown(kModeCards[i].lockWatch)) open[i] = 0;
    chosenMode_ = std::any_of(open.begin(), open.end(), [](double w) { return w > 0; }) ? random_.Pick(open) : 0;
    return true;
  }
  if (Touchable(card.button)) Plan(card.button);
  return true;
}

void Player::LookAtLevel(bool parking) {
  const LevelScreens& s = parking ? kParkingScreens : kTransportScreens;
  const CampaignFamily family{parking};
  engine::Component* controller = family.Controller();
  if (!controller) return;
  const double gameNow = e_.time().time;
  // A different controller object marks a new start, even of the same level.
  if (controller != controller_.get()) {
    // A level (re)starts: a restart of the level that was not won counts.
    const bool again = levelIndex_ >= 0 && family.CurrentLevel() == levelIndex_ && !won_;
    // The comparison above needs levelIndex_ and won_ from the previous start, so it must precede
    // their reset. Restarts made by giving up count too and use up the same allowance.
    restarts_ = again ? restarts_ + 1 : 0;
    controller_ = controller;
    levelIndex_ = family.CurrentLevel();
    won_ = videoDecided_ = nextDecided_ = giftDecided_ = pausedByPlayer_ = false;
    ++report_.levelsPlayed;
    levelStart_ = Now();
    // The mean gap is 60 / pausesPerMinute, so 0.25 gives 240 s of game time. Without pauses,
    // 1e300 is out of reach, which also keeps the same division at the end of this method from
    // meeting a zero.
    nextPause_ = model_.pausesPerMinute > 0 ? gameNow + random_.Exponential(60 / model_.pausesPerMinute) : 1e300;
  }
  if (family.Won() && !won_) {
    won_ = true;
    ++report_.levelsWon;
  }
  for (const char* prompt : s.prompts)
    if (Touchable(prompt)) return Plan(prompt);
  if (Touchable(s.giftWatch)) {
    // One decision per level start; after it, an offer still up is closed.
    if (!giftDecided_) {
      giftDecided_ = true;
      if (random_.Chance(model_.rewardedAcceptance)) {
        ++report_.rewardedTaken;
        return Plan(s.giftWatch);
      }
    }
    return Plan(s.giftClose);
  }
  // The completion panel: the video offer first, then on or back to the menu.
  if (Touchable(s.video)) {
    if (!videoDecided_) {
      videoDecided_ = true;
      if (random_.Chance(model_.rewardedAcceptance)) {
        ++report_.rewardedTaken;
        return Plan(s.video);
      }
    }
    // The transport family has no such button, so there a refusal falls through to the next and
    // menu buttons.
    if (Touchable(s.noVideo)) return Plan(s.noVideo);
  }
  for (std::size_t i = 0; i < s.next.size(); ++i)
    if (Touchable(s.next[i])) {
      // Kept so that a repeated look does not draw again. The last level leads to the menu without
      // a draw; the menu button used is the one paired with the visible "next".
      if (!nextDecided_) {
        nextDecided_ = true;
        const bool last = levelIndex_ >= family.LevelCount() - 1;
        afterCompletion_ = last || random_.Chance(model_.menuAfterLevel) ? s.menu[i] : s.next[i];
      }
      return Plan(afterCompletion_);
    }
  // With restartsBeforeMenu at 2, failures at restarts_ 0 and 1 restart the level and the one at 2
  // goes to the menu.
  if (Touchable(s.failRestart)) return Plan(restarts_ < model_.restartsBeforeMenu ? s.failRestart : s.failMenu);
  if (Touchable(s.resume)) {
    if (!pausedByPlayer_) return Plan(s.resume);  // paused by something else: back to it
    // The pause is timed from the first look that finds the panel up. Waiting does not renew
    // lastAction_, so a pause has to stay well under kStuckSeconds; the default cap of 120 s does.
    if (pauseUntil_ < 0) pauseUntil_ = Now() + pauseLength_;
    if (Now() >= pauseUntil_) {
      pausedByPlayer_ = false;
      Plan(afterPause_);
    }
    return;
  }
  if (!Touchable(s.pause)) return;
  lastAction_ = Now();  // driving
  const bool givesUp = Now() - levelStart_ > model_.giveUpLevelMinutes * 60;
  if (!givesUp && gameNow < nextPause_) return;
  pausedByPlayer_ = true;
  pauseUntil_ = -1;
  // Giving up goes through the pause panel to reach its restart button, but is not counted as a
  // pause. Resetting levelStart_ keeps the next look from giving up again at once.
  if (givesUp) {
    pauseLength_ = 0;
    afterPause_ = s.pauseRestart;
    levelStart_ = Now();
  } else {
    ++report_.pauses;
    pauseLength_ = random_.Draw(model_.pauseSeconds);
    afterPause_ = random_.Chance(model_.menuFromPause) ? s.pauseMenu : s.resume;
    nextPause_ = gameNow + random_.Exponential(60 / model_.pausesPerMinute);
  }
  Plan(s.pause);
}

}  // namespace

// If the startup scene fails to load, the caller gets a report marked "stuck", with no line
// written and no quit event logged. Otherwise Frame runs before each step, deciding on what the
// previous one left on screen.
SessionReport RunSession(engine::Engine& e, const PlayerModel& model, uint64_t seed, std::FILE* out) {
  Player player(e, model, seed);
  if (auto err = e.LoadSceneNow(std::to_string(kStartupScene)); !err.empty()) {
    SessionReport failed;
    failed.endReason = "stuck";
    return failed;
  }
  while (player.Frame() && !e.quitRequested()) e.Step();
  const SessionReport report = player.Report();
  std::fprintf(out, "%s\n", FormatSessionReport(seed, report).c_str());
  std::fflush(out);
  return report;
}

std::string FormatSessionReport(uint64_t seed, const SessionReport& r) {
  char line[320];
  std::snprintf(line, sizeof line,
                "session %llu: ended by %s after %.1f s (planned %.1f s), levels won %d of %d, full-screen ads %d, "
                "rewarded videos taken %d, pauses %d, taps %d",
                static_cast<unsigned long long>(seed), r.endReason.c_str(), r.seconds, r.plannedSeconds, r.levelsWon,
                r.levelsPlayed, r.fullscreenAds, r.rewardedTaken, r.pauses, r.taps);
  return line;
}

}  // namespace game::app
