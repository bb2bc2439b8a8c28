// EndCutscene: the hook at the end of a level's closing cut-scene:
// completelevel removes the spawned vehicle, wins the level and shows the
// completion panel, once.
#pragma once

#include "platform/engine/engine.h"

namespace game {

class EndCutscene : public engine::Behaviour {
 public:
  void completelevel();
  static void Bind(engine::ClassBuilder<EndCutscene>& c);

 private:
  bool completed_ = false;
};

}  // namespace game
