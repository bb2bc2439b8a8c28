#include "core/vehicles/truck_levels.h"

#include <algorithm>
#include <array>
#include <utility>

namespace game {

namespace {
constexpr std::array<int, 8> kTruckLevels{1, 2, 6, 8, 11, 13, 17, 19};
constexpr std::array<std::pair<int, int>, 5> kAttachments{{{6, 4}, {11, 4}, {13, 13}, {17, 5}, {19, 14}}};
}  // namespace

bool IsTruckLevel(int levelIndex) {
  return std::find(kTruckLevels.begin(), kTruckLevels.end(), levelIndex) != kTruckLevels.end();
}

std::optional<int> TruckAttachment(int levelIndex) {
  for (const auto& [level, child] : kAttachments)
    if (level == levelIndex) return child;
  return std::nullopt;
}

}  // namespace game
