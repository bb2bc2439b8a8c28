/*
 * Switches on the scene layout at the current level index, or logs an error and changes nothing
 * when there is none.
 */
#include "core/transport/level_layouts.h"

#include <string>

#include "core/progress/global_scripts.h"

namespace game {

void LevelLayouts::Bind(engine::ClassBuilder<LevelLayouts>& c) {
  c.field("layouts", &LevelLayouts::layouts, "the layout of each level index, inactive in the scene");
}

void LevelLayouts::Start() {
  const int level = GlobalScripts::CurrLevelIndex;
  // The range is tested before indexing: with 20 layouts, index 20 stops here.
  if (level < 0 || level >= static_cast<int>(layouts.size()) || !layouts[level]) {
    LogError("LevelLayouts: no layout for level index " + std::to_string(level));
    return;
  }
  layouts[level]->SetActive(true);
}

}  // namespace game
