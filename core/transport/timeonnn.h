// timeonnn: starts the level timer a while after a scene binding asks.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class timeonnn : public engine::Behaviour {
 public:
  static constexpr float kDelay = 4.5f;  // game seconds

  // Enables the timer on the transport controller's gameplay canvas kDelay later.
  void onScriptt();
  void timecontrol();

  static void Bind(engine::ClassBuilder<timeonnn>& c);
};

}  // namespace game
