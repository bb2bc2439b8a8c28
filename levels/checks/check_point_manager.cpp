#include "levels/checks/check_point_manager.h"

#include <string>

namespace game {

void CheckPoint_manager::Bind(engine::ClassBuilder<CheckPoint_manager>& c) {
  c.field("checkpoints", &CheckPoint_manager::checkpoints, "the checkpoints in order");
  c.field("checkpointnum", &CheckPoint_manager::checkpointnum, "index of the current checkpoint");
  c.op("onnextcheckpoint", &CheckPoint_manager::onnextcheckpoint, "switches on the next checkpoint");
}

void CheckPoint_manager::Awake() { instance = this; }

void CheckPoint_manager::Start() {
  if (checkpointnum < 0 || checkpointnum >= static_cast<int>(checkpoints.size())) {
    LogError("CheckPoint_manager: no checkpoint " + std::to_string(checkpointnum) + " (" +
             std::to_string(checkpoints.size()) + " set)");
    return;
  }
  ActivateCurrent();
}

void CheckPoint_manager::ActivateCurrent() {
  if (checkpointnum >= 0 && checkpointnum < static_cast<int>(checkpoints.size()))
    if (auto* o = checkpoints[static_cast<size_t>(checkpointnum)].get()) o->SetActive(true);
}

void CheckPoint_manager::onnextcheckpoint() {
  if (checkpointnum < static_cast<int>(checkpoints.size())) ++checkpointnum;  // stays one past the last
  ActivateCurrent();
}

}  // namespace game
