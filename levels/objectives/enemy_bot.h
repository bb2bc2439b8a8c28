// enemyBot: a pursuer. It drives straight at the player's vehicle (game
// time) while farther than followingLimit, always turns to face it, and on
// touching it sets off its explosion and is removed 1.5 s later.
#pragma once

#include "platform/engine/engine.h"

namespace game {

class enemyBot : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;  // the player's vehicle, found at start
  engine::Ref<engine::GameObject> explosionFx;
  float speed = 0;            // world units per second
  float followingLimit = 10;  // moves only while farther than this

  static constexpr float kRemoveDelay = 1.5f;  // game seconds after the contact

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  static void Bind(engine::ClassBuilder<enemyBot>& c);
};

}  // namespace game
