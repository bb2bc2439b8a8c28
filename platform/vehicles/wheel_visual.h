// Turns a visual wheel: rolls it about its axle (local x) with the speed of
// the vehicle it belongs to and, on a steering wheel, turns it by the
// vehicle's steering angle. The wheel's object is a child (or grandchild) of
// the vehicle's; positions stay where the prefab put them.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/ref.h"

namespace engine {

class WheeledVehicle;

class WheelVisual : public Behaviour {
 public:
  bool steers = false;         // a front wheel: follows steerAngle
  float radiusMetres = 0.35f;  // rolling radius of the drawn wheel
  float spinDegrees = 0;       // current roll about the axle (read)

  void LateUpdate() override;

  static void Bind(ClassBuilder<WheelVisual>& c) {
    c.field("steers", &WheelVisual::steers, "turn with the vehicle's steering angle");
    c.field("radiusMetres", &WheelVisual::radiusMetres, "rolling radius of the wheel in metres");
    c.field("spinDegrees", &WheelVisual::spinDegrees, "current roll about the axle, degrees");
  }

 private:
  // The vehicle above this wheel, found once and kept while it lives and
  // the wheel stays below it.
  WheeledVehicle* Vehicle();
  Ref<WheeledVehicle> vehicle_;
};

}  // namespace engine
