#include "app/campaign.h"

#include <algorithm>
#include <chrono>
#include <string_view>

#include "app/campaign_family.h"
#include "core/progress/global_scripts.h"
#include "core/progress/modes.h"
#include "core/progress/saved_keys.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/player_input.h"

namespace game::app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kProgressMetres = 0.5;     // the vehicle moving this far counts as progress
constexpr double kNextLevelRealSeconds = 30;  // the loading bar takes 7.7 s

int Coins(engine::Engine& e) {
  auto* store = e.Service<engine::KeyValueStore>();
  return store ? store->GetInt(keys::PlayerScore) : 0;
}

// A button on screen that a player can tap now and whose click calls the
// operation, or null.
engine::Button* TouchableButtonCalling(engine::Engine& e, std::string_view operation) {
  engine::Button* found = nullptr;
  e.ForEachObject([&](engine::GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    auto* button = o.GetComponent<engine::Button>();
    if (!button || !engine::PlayerInput::Of(e).TouchPoint(o)) return;
    for (const auto& call : button->onClick.calls)
      if (call.operation == operation) found = button;
  });
  return found;
}

// What a player taps to move on when something comes up over the
// completion panel: "later" on the rate prompt, the house ad's close button.
constexpr std::string_view kDismissOperations[] = {"OnLater", "on_CloseButton"};

engine::Button* NextLevelButton(engine::Engine& e) {
  if (engine::Button* next = TouchableButtonCalling(e, "OnNextTap")) return next;
  for (std::string_view dismiss : kDismissOperations)
    if (engine::Button* prompt = TouchableButtonCalling(e, dismiss)) {
      e.log().Log("campaign: tap " + prompt->gameObject().name() + " on the prompt over the completion panel");
      engine::PlayerInput::Of(e).Tap(prompt->gameObject());
      return nullptr;
    }
  return nullptr;
}

// Runs frames until done() holds or `gameSeconds` of game time (or, while
// paused, real time) have passed; true when done() held.
template <class Done>
bool RunUntil(engine::Engine& e, double realSeconds, Done done) {
  const double until = e.time().realtimeSinceStartup + realSeconds;
  while (e.time().realtimeSinceStartup < until) {
    if (done()) return true;
    e.Step();
  }
  return done();
}

// Plays the level that is loaded now until it ends one way or another.
LevelReport PlayLevel(engine::Engine& e, const CampaignFamily& family, const CampaignOptions& options) {
  LevelReport report;
  report.index = family.CurrentLevel();
  const auto wallStart = Clock::now();
  const double gameStart = e.time().time;
  double still = 0;  // seconds without progress: game time, or real time while paused
  engine::Vector3 lastPlace;
  bool havePlace = false;
  LevelProgress progress;
  ControlWatch watch(e);
  std::string lastText = progress.Text(e);
  Trajectory path;
  for (;;) {
    if (family.Won()) {
      report.outcome = LevelOutcome::Won;
      break;
    }
    if (family.TimedOut()) {
      report.outcome = LevelOutcome::TimedOut;
      break;
    }
    if (family.Failed()) {
      report.outcome = LevelOutcome::Failed;
      break;
    }
    // Progress: the vehicle moves, or the route or the objectives move on.
    const std::string text = progress.Text(e);
    engine::GameObject* vehicle = PlayerVehicle();
    path.Sample(vehicle);
    const bool moved = vehicle && (!havePlace || engine::Vector3::Distance(vehicle->transform().position(),
                                                                           lastPlace) > kProgressMetres);
    if (moved || text != lastText) {
      if (vehicle) lastPlace = vehicle->transform().position();
      havePlace = vehicle != nullptr;
      lastText = text;
      still = 0;
    }
    if (still >= options.stuckSeconds || e.time().time - gameStart >= options.levelCapSeconds) {
      report.outcome = LevelOutcome::Stuck;
      break;
    }
    const auto frameStart = Clock::now();
    e.Step();
    const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
    ++report.frames;
    report.stepMilliseconds += frameMs;
    report.slowestFrameMilliseconds = std::max(report.slowestFrameMilliseconds, frameMs);
    still += e.time().timeScale > 0 ? e.time().deltaTime : e.time().unscaledDeltaTime;
    watch.Sample(PlayerVehicle(), e.time().deltaTime);
  }
  report.controls = watch.Report();
  report.gameSeconds = e.time().time - gameStart;
  report.wallMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
  report.coinsAfter = Coins(e);
  report.lastObjective = progress.Text(e);
  report.trajectory = path.Summarize(e);
  return report;
}

// Taps next level on the completion panel and waits for the next level's
// controller; false (with *error) when that does not happen.
bool NextThroughPanel(engine::Engine& e, const CampaignFamily& family, int expectedLevel, std::string* error) {
  engine::Button* next = nullptr;
  RunUntil(e, kNextLevelRealSeconds, [&] { return (next = NextLevelButton(e)) != nullptr; });
  if (!next) {
    *error = "no next-level button a player can tap on the completion panel";
    e.ForEachObject([&](engine::GameObject& o) {
      auto* button = o.GetComponent<engine::Button>();
      if (!button || !button->AcceptsClicks() || !o.activeInHierarchy()) return;
      for (const auto& call : button->onClick.calls)
        if (call.operation == "OnNextTap")
          if (auto r = engine::LayoutRect(o, engine::PlayerInput::Of(e).screen()))
            if (auto hit = engine::RaycastWidgets(e, engine::PlayerInput::Of(e).screen(), r->x + r->width / 2,
                                                  r->y + r->height / 2))
              *error += " (" + o.name() + " lies under " + hit->graphic->name() + ")";
    });
    return false;
  }
  const engine::Ref<engine::Component> before = family.Controller();
  if (!engine::PlayerInput::Of(e).Tap(next->gameObject())) {
    *error = "the next-level button cannot be tapped";
    return false;
  }
  const bool loaded = RunUntil(e, kNextLevelRealSeconds, [&] {
    engine::Component* now = family.Controller();
    return !before && now ? true : (now && now != before.get());
  });
  if (!loaded) {
    *error = "the next level did not load";
    return false;
  }
  if (family.CurrentLevel() != expectedLevel) {
    *error = "next level went to " + std::to_string(family.CurrentLevel()) + ", not " + std::to_string(expectedLevel);
    return false;
  }
  return true;
}

}  // namespace

const char* OutcomeName(LevelOutcome outcome) {
  switch (outcome) {
    case LevelOutcome::Won: return "won";
    case LevelOutcome::Failed: return "failed";
    case LevelOutcome::TimedOut: return "timed out";
    case LevelOutcome::Stuck: return "stuck";
  }
  return "?";
}

std::string FormatReport(const LevelReport& r) {
  char line[256];
  std::snprintf(line, sizeof line, "level %d: %s, game %.1f s, wall %.0f ms, coins %d, reached \"%s\", ", r.index,
                OutcomeName(r.outcome), r.gameSeconds, r.wallMilliseconds, r.coinsAfter, r.lastObjective.c_str());
  return line + r.controls.Describe() + FormatTrajectory(r.trajectory);
}

bool PlayedFair(const LevelReport& r) { return r.controls.hiddenMovingSeconds == 0 && r.controls.hiddenTaps == 0; }

std::string EnterFirstLevelDirectly(engine::Engine& e, const ModeInfo& mode) { return EnterLevelDirectly(e, mode, 0); }

std::string EnterLevelDirectly(engine::Engine& e, const ModeInfo& mode, int level) {
  auto* store = e.Service<engine::KeyValueStore>();
  if (!store) return "no store";
  store->SetString(keys::Mode, mode.mode);
  ApplyModeFlags(mode);
  (mode.Parking ? GlobalScripts::ParkingLevelIndex.get() : GlobalScripts::CurrLevelIndex.get()) = level;
  return e.LoadSceneNow(std::to_string(mode.sceneBuildIndex));
}

std::vector<LevelReport> RunCampaign(engine::Engine& e, const CampaignOptions& options, std::FILE* out,
                                     std::string* error) {
  std::vector<LevelReport> reports;
  const ModeInfo* mode = FindMode(options.mode);
  if (!mode) {
    *error = "unknown mode '" + options.mode + "'";
    return reports;
  }
  const auto enter = options.enterFirstLevel ? options.enterFirstLevel : EnterFirstLevelDirectly;
  engine::Engine* playing = options.gameForLevel ? options.gameForLevel(0) : &e;  // the game the level is played in
  if (auto err = enter(*playing, *mode); !err.empty()) {
    *error = err;
    return reports;
  }
  const CampaignFamily family{mode->Parking};
  RunUntil(*playing, 5, [&] { return family.Controller() != nullptr; });
  const int count = family.LevelCount();
  const auto wallStart = Clock::now();
  for (int level = 0; level < count; ++level) {
    if (options.gameForLevel && level > 0) {
      playing = options.gameForLevel(level);
      if (auto err = EnterLevelDirectly(*playing, *mode, level); !err.empty()) {
        *error = err;
        break;
      }
    } else if (family.CurrentLevel() != level) {
      // The previous level was not won: go on by loading this one directly.
      family.SetCurrentLevel(level);
      if (auto err = playing->LoadSceneNow(std::to_string(mode->sceneBuildIndex)); !err.empty()) {
        *error = err;
        break;
      }
    }
    LevelReport report = PlayLevel(*playing, family, options);
    std::fprintf(out, "%s\n", FormatReport(report).c_str());
    std::fflush(out);
    reports.push_back(report);
    if (options.levelEnded) options.levelEnded(*playing, report);
    if (report.outcome == LevelOutcome::Won && level + 1 < count) {
      std::string nextError;
      if (!NextThroughPanel(*playing, family, level + 1, &nextError))
        std::fprintf(out, "level %d: %s\n", level, nextError.c_str());
    }
  }
  int won = 0, unfair = 0, hiddenTaps = 0;
  double game = 0, hiddenMoving = 0;
  for (const auto& r : reports) {
    won += r.outcome == LevelOutcome::Won;
    unfair += !PlayedFair(r);
    game += r.gameSeconds;
    hiddenMoving += r.controls.hiddenMovingSeconds;
    hiddenTaps += r.controls.hiddenTaps;
  }
  auto* store = playing->Service<engine::KeyValueStore>();
  const double wall = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
  std::fprintf(out,
               "campaign %s: %d of %d won, game %.1f s, wall %.0f ms, coins %d, %s %d, hidden controls %.1f s moving, "
               "hidden taps %d\n",
               mode->mode, won, count, game, wall, Coins(*playing), mode->progressKey,
               store ? store->GetInt(mode->progressKey) : 0, hiddenMoving, hiddenTaps);
  if (unfair > 0)
    std::fprintf(out, "campaign %s: %d level(s) not played through the player's own controls\n", mode->mode, unfair);
  return reports;
}

}  // namespace game::app
