#include "core/vehicles/truck_levels.h"

#include <array>
#include <utility>

#include "core/progress/level_set.h"

namespace game {

namespace {
constexpr std::array<std::pair<int, int>, 5> kAttachments{{{6, 4}, {11, 4}, {13, 13}, {17, 5}, {19, 14}}};
}  // namespace

// The truck levels are the car-driven levels of the controls.
bool IsTruckLevel(int levelIndex) { return kCarDrivenLevels.Contains(levelIndex); }

std::optional<int> TruckAttachment(int levelIndex) {
  for (const auto& [level, child] : kAttachments)
    if (level == levelIndex) return child;
  return std::nullopt;
}

}  // namespace game
