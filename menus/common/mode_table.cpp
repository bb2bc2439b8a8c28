/*
 * Finds the kModes row that matches the two GlobalScripts flags, and gives the menus a log text
 * and a fixed order for such rows.
 */
#include "menus/common/mode_table.h"

#include "core/progress/global_scripts.h"

namespace game {

const ModeInfo& CurrentMode() {
  for (const ModeInfo& m : kModes)
    if (m.Parking == GlobalScripts::Parking && m.bikelevel == GlobalScripts::bikelevel) return m;
  // Reached when no row has this pair of flags; the first row is returned so that callers still
  // get one.
  return kModes[0];
}

std::string_view GridLogText(const ModeInfo& mode) {
  if (mode.Parking) return mode.bikelevel ? "parking,bike" : "parking";
  return mode.bikelevel ? "bike" : "transport";
}

const std::array<const ModeInfo*, 4>& ModePageOrder() {
  // Looked up once, on the first call; later calls return the same array.
  static const std::array<const ModeInfo*, 4> order{FindMode("CarT_Mode_"), FindMode("BikeT_Mode_"),
                                                    FindMode("CarP_Mode_"), FindMode("BikeP_Mode_")};
  return order;
}

}  // namespace game
