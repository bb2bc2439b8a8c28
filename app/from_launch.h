// The way into a mode's first level from launch, through the menus as a
// player goes: the start-up screen, the welcome reward when it shows, the
// main menu's play button, the mode's button, the vehicle page's select and
// level 1 on the grid. Used by `--campaign MODE --from-launch`.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {
struct ModeInfo;
}

namespace game::app {

// Loads build index 0 and taps through the menus until the mode's level
// scene is active; returns an error text naming the step that did not
// come, or empty.
std::string EnterFirstLevelThroughMenus(engine::Engine& e, const ModeInfo& mode);

}  // namespace game::app
