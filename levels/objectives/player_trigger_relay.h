// PlayerTriggerRelay: a zone that raises onenter once when the player's
// vehicle enters and onexit when it leaves; the level content binds the
// finish, check and prop operations to these events.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/events.h"

namespace game {

class PlayerTriggerRelay : public engine::Behaviour {
 public:
  engine::BindableEvent onenter;
  engine::BindableEvent onexit;
  bool check = false;  // set after onenter, cleared when the player leaves

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Bind(engine::ClassBuilder<PlayerTriggerRelay>& c);
};

}  // namespace game
