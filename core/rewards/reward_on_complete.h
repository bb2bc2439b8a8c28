// RewardOnComplete: a prop on the completion panel. When it starts it starts
// the canvas's coin offer count-down and, 0.5 s of game time later, enables
// its own animation.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/ui/animator.h"

namespace game {

class RewardOnComplete : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> myanimator;

  static constexpr float kAnimatorDelay = 0.5f;  // game seconds

  void Start() override;
  void enableanimator();

  static void Bind(engine::ClassBuilder<RewardOnComplete>& c);
};

}  // namespace game
