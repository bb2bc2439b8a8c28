// Awake, OnEnable, Start and OnDisable of behaviours, and the per-frame hook
// lists they join once started (see component.h for the order of hooks).
#pragma once

#include <vector>

#include "platform/engine/hook_list.h"
#include "platform/engine/ref.h"

namespace engine {

class Engine;
class RoutineScheduler;

class Lifecycle {
 public:
  Lifecycle(Engine& engine, RoutineScheduler& routines) : engine_(engine), routines_(routines) {}

  void Awaken(Behaviour& b);
  void Enable(Behaviour& b);
  // OnDisable, and off the hook lists; endRoutines also ends its routines.
  void Disable(Behaviour& b, bool endRoutines);
  // Off the hook lists without callbacks.
  void Unlist(Behaviour& b) { hooks_.Remove(b); }
  // Runs pending Starts (Starts may enable further behaviours).
  void FlushStarts();
  HookLists& hooks() { return hooks_; }

 private:
  Engine& engine_;
  RoutineScheduler& routines_;
  HookLists hooks_;
  std::vector<Ref<Behaviour>> startQueue_;
};

}  // namespace engine
