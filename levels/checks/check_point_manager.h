// CheckPoint_manager: the checkpoint chain of a parking level. It switches
// the checkpoints on one at a time, in order: the current one at the level's
// start, the next each time a ring is passed, nothing after the last.
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/live_access.h"

namespace game {

class CheckPoint_manager : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<CheckPoint_manager> instance;  // the chain created last

  std::vector<engine::Ref<engine::GameObject>> checkpoints;  // in the order they are passed
  int checkpointnum = 0;                                     // the current checkpoint

  void Awake() override;
  void Start() override;
  void onnextcheckpoint();

  static void Bind(engine::ClassBuilder<CheckPoint_manager>& c);

 private:
  // Activates checkpoints[checkpointnum] when the index is in range.
  void ActivateCurrent();
};

}  // namespace game
