// Levels_Manager: places the picked parking level. Levels holds one template
// per parking level, in level order; its length is the number of parking
// levels that the win rule and next level compare with.
#pragma once

#include <vector>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"

namespace game {

class Levels_Manager : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<Levels_Manager> Instance;

  std::vector<engine::Ref<engine::GameObject>> Levels;  // templates (prefabs), level order
  engine::Ref<engine::GameObject> currentLevel;         // the placed copy, or none
  int level = 0;                                        // index actually placed

  void Awake() override;
  void Start() override;

  // Places GlobalScripts.ParkingLevelIndex; an index at or beyond the list
  // becomes a random level 0 .. count - 2 (the last template is never drawn;
  // with one template it is template 0). Replaces an earlier placement.
  void instantiatelevel();

  // The number of parking levels of the scene's list (0 without a manager).
  static int LevelCount();

  static void Bind(engine::ClassBuilder<Levels_Manager>& c);
};

}  // namespace game
