#include "core/progress/modes.h"

#include "core/progress/global_scripts.h"
#include "core/progress/level_set.h"

namespace game {

const ModeInfo* FindMode(std::string_view mode) {
  for (const ModeInfo& m : kModes)
    if (mode == m.mode) return &m;
  return nullptr;
}

void ApplyModeFlags(const ModeInfo& mode) {
  GlobalScripts::Parking = mode.Parking;
  GlobalScripts::bikelevel = mode.bikelevel;
}

int FamilyLevelIndex(const ModeInfo& mode) {
  return mode.Parking ? GlobalScripts::ParkingLevelIndex : GlobalScripts::CurrLevelIndex;
}

bool BikeDriven() { return GlobalScripts::bikelevel && !kCarDrivenLevels.Contains(GlobalScripts::CurrLevelIndex); }

}  // namespace game
