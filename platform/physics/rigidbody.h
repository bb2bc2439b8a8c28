// A rigid body: puts its object (and the colliders on it and below it) under
// the physics world's control.
//
// Dynamic bodies are moved by the simulation; their transform is written
// after every fixed step. Kinematic bodies are not moved by forces, gravity
// or contacts: they stay where their transform is, or go where MovePosition /
// MoveRotation send them on the next step (pushing dynamic bodies on the way).
// Setting the transform directly teleports a body without a sweep.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/physics/native_handle.h"

namespace engine {

namespace physics_detail {
struct BodySlot;
}

enum class ForceMode {
  Force,           // newtons, applied over the next step
  Acceleration,    // m/s², mass ignored
  Impulse,         // N·s, at once
  VelocityChange,  // m/s, at once, mass ignored
};

class Rigidbody : public Behaviour {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float kilograms);
  // Fraction of linear / angular velocity lost per second, 0..1.
  float drag() const { return drag_; }
  void SetDrag(float value);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  bool isKinematic() const { return isKinematic_; }
  // Switching to kinematic or back leaves the body at rest where it is.
  void SetIsKinematic(bool value);
  // Centre of mass in the object's local space.
  Vector3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(Vector3 local);

  Vector3 velocity() const;  // m/s, world
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(Vector3 w);
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  // The body's pose (the object's world pose).
  Vector3 position() const;
  Quaternion rotation() const;
  // Moves the body on the next step, sweeping through trigger zones on the
  // way; kinematic bodies get the velocity that the move implies.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

  static void Bind(ClassBuilder<Rigidbody>& c);

  physics_detail::BodySlot* slot() const { return slot_.get(); }
  void SetSlot(physics_detail::BodySlot* s) { slot_.set(s); }
  // Velocities kept while the body has no native counterpart.
  Vector3 pendingVelocity;
  Vector3 pendingAngularVelocity;

 private:
  void SettingsChanged();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  Vector3 centerOfMass_;
  NativeHandle<physics_detail::BodySlot> slot_;
};

}  // namespace engine
