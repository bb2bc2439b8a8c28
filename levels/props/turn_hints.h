// Turn hints: zones that show the controller's turn arrows when the player
// drives in. Turnleft goes at once; Turnright stays 2 s of game time, so a
// second entry meanwhile shows its arrow again. turn only registers itself
// and carries a marker reference for the level content.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/live_access.h"

namespace game {

class Turnleft : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

class Turnright : public engine::Behaviour {
 public:
  static constexpr float kRemoveDelay = 2;  // game seconds
  void OnTriggerEnter(engine::Collider& other) override;
};

class turn : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<turn> instance;
  engine::Ref<engine::GameObject> turnright;

  void Start() override;
  static void Bind(engine::ClassBuilder<turn>& c);
};

}  // namespace game
