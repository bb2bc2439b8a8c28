// The transport levels that always use the level's truck (also in the
// bike-transport mode), and which child of the placed truck each switches on.
#pragma once

#include <optional>

namespace game {

// Level indexes 1, 2, 6, 8, 11, 13, 17 and 19.
bool IsTruckLevel(int levelIndex);
// The child of the placed truck that the level switches on: 6 and 11 child 4,
// 13 child 13, 17 child 5, 19 child 14; none for other levels.
std::optional<int> TruckAttachment(int levelIndex);

}  // namespace game
