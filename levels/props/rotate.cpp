#include "levels/props/rotate.h"

namespace game {

void Rotate::Bind(engine::ClassBuilder<Rotate>& c) {
  c.field("angle", &Rotate::angle, "Euler degrees (copied from the object at start)");
}

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
  angle.y += kDegreesPerSecond * time().deltaTime;
  transform().SetEulerAngles(angle);
}

}  // namespace game
