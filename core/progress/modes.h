// The four modes as one table: the mode string saved under "Mode", the
// flags of GlobalScripts, the family's level field, the progress key and the
// analytics events. Rows are in the order the game compares "Mode" with the
// mode strings when it picks an event.
#pragma once

#include <string_view>

namespace game {

struct ModeInfo {
  const char* mode;           // saved under "Mode"
  bool Parking;               // GlobalScripts.Parking
  bool bikelevel;             // GlobalScripts.bikelevel
  const char* progressKey;    // highest unlocked level of the mode
  const char* pickEvent;      // the player picks the mode
  const char* playEvent;      // + level index: a level scene starts
  const char* completeEvent;  // + level index: a finish zone completes the level
  int sceneBuildIndex;        // the family's gameplay scene
};

inline constexpr ModeInfo kModes[] = {
    {"CarP_Mode_", true, false, "ParkingLevelIndex", "VOXA5_CarP_Mode", "VOXA5_GP_CarP_", "VOXA5_LC_CarP_", 3},
    {"CarT_Mode_", false, false, "CurrLevelIndex", "VOXA5_CarT_Mode", "VOXA5_GP_CarT_", "VOXA5_LC_CarT_", 2},
    {"BikeP_Mode_", true, true, "ParkingLevelIndexBike", "VOXA5_BikeP_Mode", "VOXA5_GP_BikeP_", "VOXA5_LC_BikeP_", 3},
    {"BikeT_Mode_", false, true, "CurrLevelIndexBike", "VOXA5_BikeT_Mode", "VOXA5_GP_BikeT_", "VOXA5_LC_BikeT_", 2},
};

// The row of a mode string; null for any other text (the empty one included).
const ModeInfo* FindMode(std::string_view mode);

// Sets GlobalScripts.Parking and bikelevel as picking this mode does.
void ApplyModeFlags(const ModeInfo& mode);

// The level index of the mode's family now: ParkingLevelIndex or CurrLevelIndex.
int FamilyLevelIndex(const ModeInfo& mode);

}  // namespace game
