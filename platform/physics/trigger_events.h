// Relays trigger notifications of its object to bindable events, optionally
// only for colliders whose object carries a tag. Scene data wires the events.
#pragma once

#include <string>

#include "platform/engine/class_db.h"
#include "platform/engine/events.h"

namespace engine {

class TriggerEvents : public Behaviour {
 public:
  std::string requiredTag;  // empty: every collider
  BindableEvent onEnter;
  BindableEvent onExit;
  int inside = 0;      // colliders inside now (matching the tag)
  int enterCount = 0;  // enters reported so far

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Bind(ClassBuilder<TriggerEvents>& c);

 private:
  bool Matches(const Collider& other) const;
};

}  // namespace engine
