// levelselectoronoff: the level-selection panel. Each time it is shown it
// hides every video unlock button, takes the parking flag and refreshes the
// grid's locks (which shows the one video button that applies); its tabs
// switch between the panel's sub-pages.
#pragma once

#include <vector>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"

namespace game {

class levelselectoronoff : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<levelselectoronoff> instance;

  std::vector<engine::Ref<engine::GameObject>> Selector;  // the sub-pages
  bool parkinglEVEL = false;

  void Awake() override;
  void OnEnable() override;
  void EnablePage(engine::GameObject* target);

  static void Bind(engine::ClassBuilder<levelselectoronoff>& c);
};

}  // namespace game
