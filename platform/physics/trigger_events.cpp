#include "platform/physics/trigger_events.h"

#include "platform/physics/collider.h"

namespace engine {

bool TriggerEvents::Matches(const Collider& other) const {
  return requiredTag.empty() || other.CompareTag(requiredTag);
}

void TriggerEvents::OnTriggerEnter(Collider& other) {
  if (!Matches(other)) return;
  ++inside;
  ++enterCount;
  onEnter.Invoke();
}

void TriggerEvents::OnTriggerExit(Collider& other) {
  if (!Matches(other)) return;
  if (inside > 0) --inside;
  onExit.Invoke();
}

void TriggerEvents::Bind(ClassBuilder<TriggerEvents>& c) {
  c.field("requiredTag", &TriggerEvents::requiredTag, "only colliders on objects with this tag; empty: all");
  c.field("onEnter", &TriggerEvents::onEnter, "raised when a matching collider enters");
  c.field("onExit", &TriggerEvents::onExit, "raised when a matching collider leaves");
}

}  // namespace engine
