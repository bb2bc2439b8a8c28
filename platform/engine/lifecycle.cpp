#include "platform/engine/lifecycle.h"

#include "platform/engine/engine.h"
#include "platform/engine/routine_scheduler.h"

namespace engine {

void Lifecycle::Awaken(Behaviour& b) {
  if (b.awoken_ || b.destroyed_ || b.gameObject().dying_) return;
  b.awoken_ = true;
  engine_.Guard(&b, "Awake", [&b] { b.Awake(); });
}

void Lifecycle::Enable(Behaviour& b) {
  if (b.onEnableCalled_ || b.destroyed_ || b.gameObject().dying_) return;
  if (!b.awoken_) {
    // Enabled by another component's hook before the activation reached it.
    Awaken(b);
    if (b.onEnableCalled_ || b.destroyed_ || !b.enabled_ || !b.gameObject().activeInHierarchy_) return;
  }
  b.onEnableCalled_ = true;
  engine_.Guard(&b, "OnEnable", [&b] { b.OnEnable(); });
  if (!b.onEnableCalled_) return;  // disabled again inside OnEnable
  if (b.started_) {
    hooks_.Add(b);
  } else if (!b.startQueued_) {
    b.startQueued_ = true;
    startQueue_.emplace_back(&b);
  }
}

void Lifecycle::Disable(Behaviour& b, bool endRoutines) {
  if (b.onEnableCalled_) {
    b.onEnableCalled_ = false;
    hooks_.Remove(b);
    engine_.Guard(&b, "OnDisable", [&b] { b.OnDisable(); });
  }
  if (endRoutines) routines_.StopAll(b, nullptr);
}

void Lifecycle::FlushStarts() {
  while (!startQueue_.empty()) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
      Behaviour* b = ref.get();
      if (!b || b->destroyed_) continue;
      b->startQueued_ = false;
      if (b->started_ || !b->onEnableCalled_) continue;  // queued again when enabled
      b->started_ = true;
      engine_.Guard(b, "Start", [b] { b->Start(); });
      if (b->onEnableCalled_ && !b->destroyed_) hooks_.Add(*b);
    }
  }
}

}  // namespace engine
