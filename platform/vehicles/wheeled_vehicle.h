// What cars and motorbikes share: a raycast-wheel vehicle on the Rigidbody
// of its object, driven by the package's on-screen buttons.
//
// Each physics step (FixedUpdate) it reads the buttons, sets engine force,
// brakes and steering, and updates the wheels against the ground. The gas
// button drives forward; the brake button brakes while rolling forward and
// reverses from a standstill. With no pedal the vehicle coasts to a stop and
// holds there. A kinematic (frozen) body is left alone.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/class_db.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/vehicle_button.h"

namespace engine {

enum class DriveWheels { Front, Rear, All };

template <>
struct FieldTraits<DriveWheels> {
  static constexpr const char* kName = "DriveWheels";
  static void FromJson(DriveWheels& v, const FieldSource& s);  // "Front", "Rear", "All" or 0..2
};

class VehicleRig;

// Owns the native vehicle; a copied component starts without one.
class RigHolder {
 public:
  RigHolder();
  RigHolder(const RigHolder&);
  RigHolder& operator=(const RigHolder&);
  ~RigHolder();
  std::unique_ptr<VehicleRig> rig;
};

class WheeledVehicle : public Behaviour {
 public:
  // Buttons it reads; an unset one is the package's last-created button of its kind.
  Ref<VehicleButton> gasButton, brakeButton, leftButton, rightButton;
  bool canControl = true;     // reads its buttons
  bool engineRunning = true;  // no drive force while false

  float engineTorque = 4000;      // drive force at full gas, newtons, shared by the driven wheels
  float reverseTorque = 2500;     // drive force backwards at full brake from a standstill
  float brakeTorque = 2200;       // braking force per wheel at full brake, newtons
  float maxSpeed = 110;           // km/h
  float maxReverseSpeed = 20;     // km/h
  float maxSteerAngle = 32;        // degrees: the lock at low speed
  float cornerAcceleration = 6.5f;  // m/s²: full lock at speed pulls the vehicle round at most this hard
  float steerSpeed = 90;           // degrees per second

  // Wheel attachment points, object-local; empty gives the class defaults.
  std::vector<Vector3> frontWheels, rearWheels;
  DriveWheels driveWheels = DriveWheels::Rear;
  float wheelRadius = 0.35f;
  float suspensionRestLength = 0.3f;
  float suspensionStiffness = 25;   // per kilogram of the body: 25 sinks 0.1 m on four wheels
  float dampingCompression = 0.3f;  // fractions of critical damping
  float dampingRelaxation = 0.5f;
  float frictionSlip = 2.5f;                 // tyre grip, like a friction coefficient
  float rollInfluence = 0.1f;                // 0 keeps sideways forces from rolling the body
  std::vector<Ref<GameObject>> wheelModels;  // visual wheels, front ones first

  // Read each step.
  float speed = 0;          // km/h, magnitude of the body's velocity
  float forwardSpeed = 0;   // km/h, positive forwards
  float steerAngle = 0;     // degrees of the front wheels, positive right; writable
  float throttleInput = 0;  // 0..1, as applied
  float brakeInput = 0;     // 0..1
  float steerInput = 0;     // -1 (left) .. 1 (right)

  // The steering lock at a speed (km/h): maxSteerAngle while slow, then
  // falling with the square of the speed so that full lock corners at
  // cornerAcceleration, as a driver steers less the faster they go.
  float SteerLimit(float speedKph) const;

  Rigidbody* rigidbody() const;
  // The button of a kind this vehicle reads (may be null).
  VehicleButton* Button(ButtonKind kind) const;
  int wheelCount() const;
  bool WheelGrounded(int index) const;
  Vector3 WheelPosition(int index) const;

  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDisable() override;

  static void Bind(ClassBuilder<WheeledVehicle>& c);

 protected:
  // 0..1: how much of the engine's force reaches the wheels.
  virtual float EngineFeed() const { return engineRunning ? 1.0f : 0.0f; }
  // After the controls were applied this step (throttle as applied, dt in seconds).
  virtual void AfterDrive(float /*throttle*/, float /*dt*/) {}
  virtual std::vector<Vector3> DefaultFrontWheels() const = 0;
  virtual std::vector<Vector3> DefaultRearWheels() const = 0;

 private:
  VehicleRig* EnsureRig();
  RigHolder holder_;
};

}  // namespace engine
