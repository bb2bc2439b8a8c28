// The motorbike: two wheels in line and an upright stabiliser that keeps the
// body from falling over (leaning into turns by leanAngle at speed). The
// package keeps one current bike (the last one enabled). Its own controls
// canvas and camera are objects the game switches on and off.
#pragma once

#include "platform/engine/live_access.h"
#include "platform/vehicles/wheeled_vehicle.h"

namespace engine {

class BikeController : public WheeledVehicle {
 public:
  BikeController();

  Ref<GameObject> controlsCanvas;  // the bike's driving buttons
  Ref<GameObject> bikeCamera;      // the bike's follow camera
  float uprightStrength = 5000;    // N·m per radian of roll error
  float uprightDamping = 600;      // N·m per radian per second of roll rate
  float leanAngle = 0;             // degrees of lean at full steering and speed
  float rollAngle = 0;             // degrees the body is rolled from upright (read)

  static BikeController* Current();

  void OnEnable() override;
  void OnDisable() override;

  static void Bind(ClassBuilder<BikeController>& c);

 protected:
  void AfterDrive(float throttle, float dt) override;
  std::vector<Vector3> DefaultFrontWheels() const override;
  std::vector<Vector3> DefaultRearWheels() const override;

 private:
  static inline LiveInstance<BikeController> current_;
};

}  // namespace engine
