#include "core/parking/parking_rules.h"

#include <algorithm>

#include "platform/engine/random.h"

namespace game {

ParkingUnlock ParkingWinRule(int played, int saved, int count) {
  if (count <= 0) return {false, saved, "no parking levels: progress kept"};
  const int highest = std::max(saved, 0);
  if (played < highest) return {};
  if (highest < count) return {true, highest + 1, "GameController Cont:" + std::to_string(highest + 1)};
  return {true, count - 1, "0level"};
}

int NextParkingIndex(int current, int count, engine::Random& random) {
  if (count <= 0) return current;
  if (current < 0) return 1;
  if (current < count) return current + 1;
  const int last = std::min(kParkingRandomNextMax, count - 1);
  return random.Range(0, last + 1);
}

}  // namespace game
