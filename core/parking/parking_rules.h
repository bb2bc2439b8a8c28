// The parking family's progress rules, as tables of cases in the tests: the
// unlock on a win and the level index after next level.
#pragma once

#include <string>

namespace engine {
class Random;
}

namespace game {

// What a parking win does to the saved progress key.
struct ParkingUnlock {
  bool store = false;  // write value under the mode's key
  int value = 0;
  std::string log;     // the line to log, or empty
};

// played: GlobalScripts.ParkingLevelIndex; saved: the mode's key; count: the
// number of parking levels. Replaying an older level changes nothing; the
// highest unlocked level raises the key by one, up to count (one past the
// last level), and a win at or beyond that puts it back to count - 1. A
// negative saved value counts as 0. Without levels the progress is kept.
ParkingUnlock ParkingWinRule(int played, int saved, int count);

// The level after next level from `current`: one more while below count,
// else a random level 0 to 8 (no further than the last level when there
// are fewer than 9). Without levels the index stays.
int NextParkingIndex(int current, int count, engine::Random& random);

// The highest index the random draw after the last level may give.
inline constexpr int kParkingRandomNextMax = 8;

}  // namespace game
