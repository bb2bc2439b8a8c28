// A set of transport level indexes (0..31), written as the list the game's
// tables give: LevelSet{1, 8, 11, 17}.Contains(level).
#pragma once

#include <cstdint>
#include <initializer_list>

namespace game {

class LevelSet {
 public:
  constexpr LevelSet(std::initializer_list<int> levels) {
    for (int level : levels) bits_ |= uint32_t{1} << level;
  }
  // Every index, in range or not: the "any other level" row of a table.
  static constexpr LevelSet All() {
    LevelSet s{};
    s.all_ = true;
    return s;
  }

  constexpr bool Contains(int level) const {
    return all_ || (level >= 0 && level < 32 && ((bits_ >> level) & 1u) != 0);
  }

 private:
  uint32_t bits_ = 0;
  bool all_ = false;
};

// Transport levels driven with the car controls and the car camera even in
// bike transport (the truck levels of the vehicle spawner too).
inline constexpr LevelSet kCarDrivenLevels{1, 2, 6, 8, 11, 13, 17, 19};

// A bike mode on a level that is not car-driven: the bike and its controls are live.
bool BikeDriven();

}  // namespace game
