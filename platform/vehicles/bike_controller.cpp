#include "platform/vehicles/bike_controller.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace engine {

BikeController::BikeController() {
  engineTorque = 1400;
  reverseTorque = 600;
  brakeTorque = 1200;
  maxSpeed = 90;
  maxSteerAngle = 30;
  wheelRadius = 0.33f;
  rollInfluence = 0.0f;
}

BikeController* BikeController::Current() { return current_.get(); }

void BikeController::OnEnable() { current_ = this; }

void BikeController::OnDisable() {
  WheeledVehicle::OnDisable();
  if (current_.get() != this) return;
  current_ = nullptr;
  for (BikeController* b : engine().FindObjectsOfType<BikeController>())
    if (b != this && b->isActiveAndEnabled()) current_ = b;
}

void BikeController::AfterDrive(float, float) {
  Rigidbody* rb = rigidbody();
  if (!rb) return;
  const Transform& t = transform();
  const Vector3 fwd = t.forward();
  const Vector3 up = t.up();
  // The up the bike should have: world up, leaned about its forward axis.
  const float lean =
      -steerAngle / std::max(1.0f, maxSteerAngle) * leanAngle * Mathf::Clamp01(std::fabs(forwardSpeed) / 30.0f);
  Vector3 wanted = Quaternion::AngleAxis(lean, fwd) * Vector3::up();
  wanted = (wanted - fwd * Vector3::Dot(wanted, fwd)).normalized();
  const Vector3 actual = (up - fwd * Vector3::Dot(up, fwd)).normalized();
  if (wanted.sqrMagnitude() == 0 || actual.sqrMagnitude() == 0) return;
  const float error = std::atan2(Vector3::Dot(Vector3::Cross(actual, wanted), fwd), Vector3::Dot(actual, wanted));
  rollAngle =
      -std::atan2(Vector3::Dot(Vector3::Cross(actual, Vector3::up()), fwd), Vector3::Dot(actual, Vector3::up())) *
      Mathf::Rad2Deg;
  const float rate = Vector3::Dot(rb->angularVelocity(), fwd);
  rb->AddTorque(fwd * (uprightStrength * error - uprightDamping * rate));
}

std::vector<Vector3> BikeController::DefaultFrontWheels() const { return {{0, -0.25f, 0.72f}}; }
std::vector<Vector3> BikeController::DefaultRearWheels() const { return {{0, -0.25f, -0.72f}}; }

void BikeController::Bind(ClassBuilder<BikeController>& c) {
  c.field("controlsCanvas", &BikeController::controlsCanvas, "the bike's driving buttons");
  c.field("bikeCamera", &BikeController::bikeCamera, "the bike's follow camera");
  c.field("uprightStrength", &BikeController::uprightStrength, "N·m per radian of roll");
  c.field("uprightDamping", &BikeController::uprightDamping, "N·m per radian per second");
  c.field("leanAngle", &BikeController::leanAngle, "lean into turns, degrees");
}

}  // namespace engine
