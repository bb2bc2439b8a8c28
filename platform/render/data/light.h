// A directional light: shines along its object's forward axis.
#pragma once

#include "platform/engine/class_db.h"

namespace engine {

class Light : public Behaviour {
 public:
  Color color = Color::white();
  float intensity = 1.0f;

  static void Bind(ClassBuilder<Light>& c) {
    c.field("color", &Light::color, "light colour");
    c.field("intensity", &Light::intensity, "brightness multiplier, 1 is full");
  }
};

}  // namespace engine
