#include "menus/common/mode_table.h"

#include "core/progress/analytics_events.h"
#include "core/progress/global_scripts.h"
#include "core/progress/saved_keys.h"

namespace game {

const std::array<ModeRow, 4>& ModeRows() {
  static constexpr std::array<ModeRow, 4> kRows{{
      {modes::CarTransport, false, false, events::PickCarTransport, keys::CurrLevelIndex, "transport"},
      {modes::BikeTransport, false, true, events::PickBikeTransport, keys::CurrLevelIndexBike, "bike"},
      {modes::CarParking, true, false, events::PickCarParking, keys::ParkingLevelIndex, "parking"},
      {modes::BikeParking, true, true, events::PickBikeParking, keys::ParkingLevelIndexBike, "parking,bike"},
  }};
  return kRows;
}

const ModeRow& CurrentModeRow() {
  for (const ModeRow& r : ModeRows())
    if (r.parking == GlobalScripts::Parking && r.bike == GlobalScripts::bikelevel) return r;
  return ModeRows()[0];
}

const ModeRow* FindModeRow(std::string_view mode) {
  for (const ModeRow& r : ModeRows())
    if (r.mode == mode) return &r;
  return nullptr;
}

}  // namespace game
