// The current mode flags and the level picked for play. Process-wide, never
// saved: every field starts at zero/false at launch and survives scene loads.
#pragma once

namespace game {

struct GlobalScripts {
  static inline int CurrLevelIndex = 0;     // 0-based level of the two transport modes
  static inline int ParkingLevelIndex = 0;  // 0-based level of the two parking modes
  static inline bool bikelevel = false;     // a bike mode is active
  static inline bool Parking = false;       // a parking mode is active

  // Back to the launch values (tests).
  static void ResetToDefaults() {
    CurrLevelIndex = 0;
    ParkingLevelIndex = 0;
    bikelevel = false;
    Parking = false;
  }
};

}  // namespace game
