// The current mode flags and the level picked for play. Never saved: they
// live in the engine's registry as the session's LevelSession record, so every
// field starts at zero/false with a new engine (a launch) and survives scene
// loads. GlobalScripts names them as static fields.
#pragma once

#include "platform/engine/live_access.h"

namespace game {

struct LevelSession {
  int CurrLevelIndex = 0;     // 0-based level of the two transport modes
  int ParkingLevelIndex = 0;  // 0-based level of the two parking modes
  bool bikelevel = false;     // a bike mode is active
  bool Parking = false;       // a parking mode is active
};

struct GlobalScripts {
  static inline engine::SessionField<&LevelSession::CurrLevelIndex> CurrLevelIndex;
  static inline engine::SessionField<&LevelSession::ParkingLevelIndex> ParkingLevelIndex;
  static inline engine::SessionField<&LevelSession::bikelevel> bikelevel;
  static inline engine::SessionField<&LevelSession::Parking> Parking;

  // Back to the launch values (tests).
  static void ResetToDefaults() { engine::CurrentRegistry().Record<LevelSession>() = {}; }
};

}  // namespace game
