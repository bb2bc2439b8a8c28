// STAND-IN until the transport branch lands the mode table.
#pragma once

#include <string_view>

#include "core/progress/global_scripts.h"

namespace game {

struct ModeInfo {
  const char* mode;
  bool Parking;
  bool bikelevel;
  const char* progressKey;
  const char* pickEvent;
  const char* playEvent;
  const char* completeEvent;
  int sceneBuildIndex;
};

inline constexpr ModeInfo kModes[] = {
    {"CarP_Mode_", true, false, "ParkingLevelIndex", "VOXA5_CarP_Mode", "VOXA5_GP_CarP_", "VOXA5_LC_CarP_", 3},
    {"CarT_Mode_", false, false, "CurrLevelIndex", "VOXA5_CarT_Mode", "VOXA5_GP_CarT_", "VOXA5_LC_CarT_", 2},
    {"BikeP_Mode_", true, true, "ParkingLevelIndexBike", "VOXA5_BikeP_Mode", "VOXA5_GP_BikeP_", "VOXA5_LC_BikeP_", 3},
    {"BikeT_Mode_", false, true, "CurrLevelIndexBike", "VOXA5_BikeT_Mode", "VOXA5_GP_BikeT_", "VOXA5_LC_BikeT_", 2},
};

inline const ModeInfo* FindMode(std::string_view mode) {
  for (const ModeInfo& m : kModes)
    if (mode == m.mode) return &m;
  return nullptr;
}

inline void ApplyModeFlags(const ModeInfo& mode) {
  GlobalScripts::Parking = mode.Parking;
  GlobalScripts::bikelevel = mode.bikelevel;
}

}  // namespace game
