// The four modes as the menus see them: the saved "Mode" string, the two
// flags of GlobalScripts, the analytics event of the choice, the saved
// progress key and the log text of the level grid.
#pragma once

#include <array>
#include <string_view>

namespace game {

struct ModeRow {
  std::string_view mode;         // saved under "Mode"
  bool parking;                  // GlobalScripts::Parking
  bool bike;                     // GlobalScripts::bikelevel
  std::string_view event;        // analytics event of the choice
  std::string_view progressKey;  // highest unlocked level of the mode
  std::string_view logText;      // logged by the level grid
};

// Car transport, bike transport, car parking, bike parking.
const std::array<ModeRow, 4>& ModeRows();
// The row of the current GlobalScripts flags.
const ModeRow& CurrentModeRow();
// The row of a saved "Mode" string, or null for any other text.
const ModeRow* FindModeRow(std::string_view mode);

}  // namespace game
