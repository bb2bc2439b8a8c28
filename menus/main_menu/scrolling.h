// scrolling: an animated strip; its animator runs while the object is shown
// and animation events switch it on (1) or off (2).
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class scrolling : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OffAnim(int Dec);

  static void Bind(engine::ClassBuilder<scrolling>& c) {
    c.op("OffAnim", &scrolling::OffAnim, "1 enables the animator, 2 disables it");
  }
};

}  // namespace game
