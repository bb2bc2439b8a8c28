#include "platform/vehicles/wheel_visual.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/vehicles/wheeled_vehicle.h"

namespace engine {

WheeledVehicle* WheelVisual::Vehicle() {
  if (WheeledVehicle* v = vehicle_.get(); v && transform().IsChildOf(v->transform())) return v;
  vehicle_ = nullptr;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* v = t->gameObject().GetComponent<WheeledVehicle>()) {
      vehicle_ = v;
      return v;
    }
  return nullptr;
}

void WheelVisual::LateUpdate() {
  const WheeledVehicle* vehicle = Vehicle();
  if (!vehicle || radiusMetres <= 0) return;
  const float metresPerSecond = vehicle->forwardSpeed / 3.6f;
  spinDegrees = std::fmod(spinDegrees + metresPerSecond * time().deltaTime / radiusMetres * Mathf::Rad2Deg, 360.0f);
  const float steer = steers ? vehicle->steerAngle : 0;
  transform().SetLocalRotation(Quaternion::Euler(0, steer, 0) * Quaternion::Euler(spinDegrees, 0, 0));
}

}  // namespace engine
