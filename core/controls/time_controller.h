// STAND-IN until the transport branch lands TimeController.
#pragma once

#include "platform/engine/engine.h"

namespace game {

class TimeController : public engine::Behaviour {
 public:
  static inline engine::Ref<TimeController> Instance;
  static inline bool isTimeOver = false;
  engine::Ref<engine::GameObject> timercountersound;
  void Awake() override { Instance = this; }
  static void Bind(engine::ClassBuilder<TimeController>& c);
};

}  // namespace game
