#include "menus/level_selection/levelselectoronoff.h"

#include "core/progress/global_scripts.h"
#include "menus/level_selection/level_controller.h"
#include "platform/engine/engine.h"

namespace game {

void levelselectoronoff::Bind(engine::ClassBuilder<levelselectoronoff>& c) {
  c.field("Selector", &levelselectoronoff::Selector, "the panel's sub-pages");
  c.field("parkinglEVEL", &levelselectoronoff::parkinglEVEL, "parking flag taken when shown");
  c.op("EnablePage", &levelselectoronoff::EnablePage, "shows one sub-page, hides the others");
}

void levelselectoronoff::Awake() { instance = this; }

void levelselectoronoff::OnEnable() {
  if (!LevelController::instance) {
    LogError("levelselectoronoff: no level selection screen has started");
    return;
  }
  LevelController::instance->hideWatchVideoBtn();
  parkinglEVEL = GlobalScripts::Parking;
  LevelController::instance->levelslocks();
}

void levelselectoronoff::EnablePage(engine::GameObject* target) {
  for (auto& page : Selector)
    if (page) page->SetActive(false);
  if (target) target->SetActive(true);
}

}  // namespace game
