// Rotate: spins its object about the vertical axis at 100 degrees per second
// of game time, keeping the X and Z angles it had at its first frame.
#pragma once

#include "platform/engine/engine.h"

namespace game {

class Rotate : public engine::Behaviour {
 public:
  engine::Vector3 angle;  // Euler degrees, kept by the prop

  static constexpr float kDegreesPerSecond = 100;

  void Start() override;
  void Update() override;

  static void Bind(engine::ClassBuilder<Rotate>& c);
};

}  // namespace game
