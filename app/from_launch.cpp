#include "app/from_launch.h"

#include <string_view>

#include "core/progress/modes.h"
#include "platform/engine/engine.h"
#include "platform/ui/player_input.h"

namespace game::app {

namespace {

constexpr double kStepSeconds = 90;  // real seconds any one screen may take to come

struct ModeButtons {
  std::string_view mode;
  const char* button;  // on the mode page
  const char* page;    // the vehicle page it opens
};

constexpr ModeButtons kModeButtons[] = {
    {"CarT_Mode_", "CarTransport", "CarPage"},
    {"BikeT_Mode_", "BikeTransport", "BikePage"},
    {"CarP_Mode_", "CarParking", "CarPage"},
    {"BikeP_Mode_", "BikeParking", "BikePage"},
};

bool Shown(const engine::Engine& e, const std::string& path) {
  const engine::GameObject* o = e.Find(path);
  return o && o->activeInHierarchy();
}

// Runs frames until pred holds; false after kStepSeconds of real time.
template <class Pred>
bool RunUntil(engine::Engine& e, Pred pred) {
  const double until = e.time().realtimeSinceStartup + kStepSeconds;
  while (!pred()) {
    if (e.time().realtimeSinceStartup > until) return false;
    e.Step();
  }
  return true;
}

// The button at path when a finger can tap it now (shown, on top, taking
// clicks), or null.
engine::GameObject* Ready(engine::Engine& e, const std::string& path) {
  engine::GameObject* o = Shown(e, path) ? e.Find(path) : nullptr;
  return o && engine::PlayerInput::Of(e).TouchPoint(*o) ? o : nullptr;
}

// Waits until the button at path has been shown and clickable for a frame
// (as a finger lands on a screen already drawn), then taps it.
std::string Tap(engine::Engine& e, const std::string& path) {
  bool ready = false;
  if (!RunUntil(e, [&] {
        const bool now = Ready(e, path) != nullptr;
        const bool tap = ready && now;
        ready = now;
        return tap;
      }))
    return "the menus never showed " + path;
  e.log().Log("from launch: tap " + path);
  engine::GameObject* o = Ready(e, path);
  if (!o || !engine::PlayerInput::Of(e).Tap(*o)) return "cannot tap " + path;
  return {};
}

}  // namespace

std::string EnterFirstLevelThroughMenus(engine::Engine& e, const ModeInfo& mode) {
  const ModeButtons* buttons = nullptr;
  for (const auto& b : kModeButtons)
    if (b.mode == mode.mode) buttons = &b;
  if (!buttons) return std::string("no mode button for ") + mode.mode;
  if (auto err = e.LoadSceneNow("0"); !err.empty()) return err;
  const std::string welcome = "Canvas/WelcomePanel/Card/Claim", play = "Canvas/MainPanel/Play";
  // The menu opens on its welcome panel at its first start, on a fresh store.
  int frames = 0;
  if (!RunUntil(e, [&] { return (Ready(e, welcome) || Ready(e, play)) && ++frames > 2; }))
    return "the main menu never came";
  if (Ready(e, welcome))
    if (auto err = Tap(e, welcome); !err.empty()) return err;
  const std::string page = std::string("Canvas/") + buttons->page;
  const std::string card = "Canvas/ModePanel/" + std::string(buttons->button);
  if (auto err = Tap(e, play); !err.empty()) return err;
  // A locked mode opens through its video: watch it, then the card takes taps.
  RunUntil(e, [&] { return Ready(e, card) || Ready(e, card + "/Lock/Watch"); });
  if (Ready(e, card + "/Lock/Watch"))
    if (auto err = Tap(e, card + "/Lock/Watch"); !err.empty()) return err;
  for (const std::string& path : {card, page + "/Select", std::string("Canvas/LevelScreen/LevelPanel/Grid/Content/Level1")})
    if (auto err = Tap(e, path); !err.empty()) return err;
  const bool arrived = RunUntil(e, [&] {
    const engine::Scene* s = e.activeScene();
    return s && s->buildIndex() == mode.sceneBuildIndex;
  });
  return arrived ? std::string() : "the level scene never loaded";
}

}  // namespace game::app
