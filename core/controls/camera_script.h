// CameraScript: when the scene starts, pushes the level's third-person
// camera settings into the vehicle package's current follow camera.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class CameraScript : public engine::Behaviour {
 public:
  float TPSDistance = 6;     // metres behind
  float TPSHeight = 2;       // metres above
  float TPSPitchAngle = 8;   // degrees down
  float TPSMinimumFOV = 0;   // degrees; 0 or below leaves the camera's own value
  bool TPSAutofocus = false;

  void Start() override;

  static void Bind(engine::ClassBuilder<CameraScript>& c);
};

}  // namespace game
