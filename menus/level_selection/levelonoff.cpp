#include "menus/level_selection/levelonoff.h"

#include <array>
#include <utility>

#include "core/progress/global_scripts.h"

namespace game {

void Levelonoff::Bind(engine::ClassBuilder<Levelonoff>& c) {
  c.field("Levle1_part2", &Levelonoff::Levle1_part2, "second half of level index 0");
  c.field("Levle2_part2", &Levelonoff::Levle2_part2, "second half of level index 1");
  c.field("Levle4_part2", &Levelonoff::Levle4_part2, "second half of level index 3");
  c.field("Level11_Part2", &Levelonoff::Level11_Part2, "second half of level index 10");
  c.field("Lvl13_Part2", &Levelonoff::Lvl13_Part2, "second half of level index 12");
  c.field("Lvl15_Part2", &Levelonoff::Lvl15_Part2, "second half of level index 14");
  c.field("Lvl17_Part2", &Levelonoff::Lvl17_Part2, "second half of level index 16");
  c.op("levelson", &Levelonoff::levelson, "activates the current level's second half");
}

void Levelonoff::levelson() {
  Log("Lvlpart2");
  const std::array<std::pair<int, engine::Ref<engine::GameObject>*>, 7> halves{{
      {0, &Levle1_part2},
      {1, &Levle2_part2},
      {3, &Levle4_part2},
      {10, &Level11_Part2},
      {12, &Lvl13_Part2},
      {14, &Lvl15_Part2},
      {16, &Lvl17_Part2},
  }};
  for (const auto& [level, half] : halves)
    if (level == GlobalScripts::CurrLevelIndex && *half) (*half)->SetActive(true);
}

}  // namespace game
