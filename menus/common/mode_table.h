// The modes as the menus use them, on top of the game's mode table
// (core/progress/modes.h): the mode of the current GlobalScripts flags, the
// level grid's log text of each mode, and the order of the mode page.
#pragma once

#include <array>
#include <string_view>

#include "core/progress/modes.h"

namespace game {

// The row of the current GlobalScripts flags.
const ModeInfo& CurrentMode();
// What the level grid logs for a mode: "transport", "bike", "parking", "parking,bike".
std::string_view GridLogText(const ModeInfo& mode);
// The mode page's four labels, in order: car transport, bike transport, car parking, bike parking.
const std::array<const ModeInfo*, 4>& ModePageOrder();

}  // namespace game
