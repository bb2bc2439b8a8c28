// The four modes as one table: the mode string saved under "Mode", the
// flags of GlobalScripts, the family's level field, the progress key and the
// analytics events. Rows are in the order the game compares "Mode" with the
// mode strings when it picks an event.
#pragma once

#include <string_view>

#include "core/progress/analytics_events.h"
#include "core/progress/saved_keys.h"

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
    {modes::CarParking, true, false, keys::ParkingLevelIndex, events::PickCarParking, events::PlayCarParking,
     events::CompleteCarParking, 3},
    {modes::CarTransport, false, false, keys::CurrLevelIndex, events::PickCarTransport, events::PlayCarTransport,
     events::CompleteCarTransport, 2},
    {modes::BikeParking, true, true, keys::ParkingLevelIndexBike, events::PickBikeParking, events::PlayBikeParking,
     events::CompleteBikeParking, 3},
    {modes::BikeTransport, false, true, keys::CurrLevelIndexBike, events::PickBikeTransport,
     events::PlayBikeTransport, events::CompleteBikeTransport, 2},
};

// The row of a mode string; null for any other text (the empty one included).
const ModeInfo* FindMode(std::string_view mode);

// Sets GlobalScripts.Parking and bikelevel as picking this mode does.
void ApplyModeFlags(const ModeInfo& mode);

// The level index of the mode's family now: ParkingLevelIndex or CurrLevelIndex.
int FamilyLevelIndex(const ModeInfo& mode);

}  // namespace game
