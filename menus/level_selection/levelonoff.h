// Levelonoff: switches on the second half of the transport levels that have
// one, by the level being played.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class Levelonoff : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Levle1_part2, Levle2_part2, Levle4_part2, Level11_Part2, Lvl13_Part2, Lvl15_Part2,
      Lvl17_Part2;

  // Level index 0, 1, 3, 10, 12, 14 and 16 each activate their second half.
  void levelson();

  static void Bind(engine::ClassBuilder<Levelonoff>& c);
};

}  // namespace game
