#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/physics/physics_internal.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {

btRigidBody* Native(const Rigidbody& rb) {
  auto* s = rb.slot();
  return s ? s->body.get() : nullptr;
}

}  // namespace

Rigidbody::~Rigidbody() { ForgetInPhysics(*this); }
void Rigidbody::OnEnable() { JoinPhysics(*this, "Rigidbody"); }
void Rigidbody::OnDisable() { LeavePhysics(*this); }
void Rigidbody::SettingsChanged() { RebuildInPhysics(*this); }

void Rigidbody::SetMass(float kilograms) {
  mass_ = std::max(kilograms, 1e-3f);
  SettingsChanged();
}

void Rigidbody::SetDrag(float value) {
  drag_ = std::max(value, 0.0f);
  if (btRigidBody* b = Native(*this)) b->setDamping(std::min(drag_, 1.0f), std::min(angularDrag_, 1.0f));
}

void Rigidbody::SetAngularDrag(float value) {
  angularDrag_ = std::max(value, 0.0f);
  if (btRigidBody* b = Native(*this)) b->setDamping(std::min(drag_, 1.0f), std::min(angularDrag_, 1.0f));
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity_ = value;
  if (btRigidBody* b = Native(*this); b && !isKinematic_) {
    b->setGravity(value ? slot_->world->impl().gravity : btVector3(0, 0, 0));
    b->activate(true);
  }
}

void Rigidbody::SetIsKinematic(bool value) {
  if (value == isKinematic_) return;
  isKinematic_ = value;
  if (btRigidBody* b = Native(*this)) {
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
  }
  pendingVelocity = {};
  pendingAngularVelocity = {};
  SettingsChanged();
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
  centerOfMass_ = local;
  SettingsChanged();
}

Vector3 Rigidbody::velocity() const {
  if (btRigidBody* b = Native(*this)) return FromBt(b->getLinearVelocity());
  return pendingVelocity;
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (isKinematic_) return;
  if (btRigidBody* b = Native(*this)) {
    b->setLinearVelocity(ToBt(v));
    b->activate(true);
  } else {
    pendingVelocity = v;
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = Native(*this)) return FromBt(b->getAngularVelocity());
  return pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (isKinematic_) return;
  if (btRigidBody* b = Native(*this)) {
    b->setAngularVelocity(ToBt(w));
    b->activate(true);
  } else {
    pendingAngularVelocity = w;
  }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  if (btRigidBody* b = Native(*this))
    return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
  return pendingVelocity;
}

Vector3 Rigidbody::position() const {
  if (btRigidBody* b = Native(*this))
    return FromBt((b->getWorldTransform() * slot_->centerOffset.inverse()).getOrigin());
  return transform().position();
}

Quaternion Rigidbody::rotation() const {
  if (btRigidBody* b = Native(*this)) return FromBt(b->getWorldTransform().getRotation());
  return transform().rotation();
}

void Rigidbody::MovePosition(Vector3 p) {
  if (!slot_) {
    transform().SetPosition(p);
    return;
  }
  slot_->hasMovePosition = true;
  slot_->movePosition = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
  if (!slot_) {
    transform().SetRotation(q);
    return;
  }
  slot_->hasMoveRotation = true;
  slot_->moveRotation = q.normalized();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic_) return;
  btRigidBody* b = Native(*this);
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
      const btVector3 n = mode == ForceMode::Force ? f : f * mass_;
      if (b)
        b->applyCentralForce(n);
      else if (slot_)
        slot_->pendingForce += n;
      break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
      const btVector3 dv = mode == ForceMode::Impulse ? f / mass_ : f;
      if (b)
        b->setLinearVelocity(b->getLinearVelocity() + dv);
      else
        pendingVelocity += FromBt(dv);
      break;
    }
  }
  if (b) b->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
  AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  btRigidBody* b = Native(*this);
  if (!b || isKinematic_) {
    AddForce(force, mode);
    return;
  }
  const btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
  btVector3 f = ToBt(force);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    b->applyForce(f, rel);
  else
    b->applyImpulse(f, rel);
  b->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (isKinematic_) return;
  btRigidBody* b = Native(*this);
  if (!b) {
    if (slot_ && mode == ForceMode::Force) slot_->pendingTorque += ToBt(torque);
    return;
  }
  btVector3 t = ToBt(torque);
  // Acceleration and velocity change ignore the inertia: scale by it.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    const btMatrix3x3& invI = b->getInvInertiaTensorWorld();
    if (invI.determinant() != 0) t = invI.inverse() * t;
  }
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    b->applyTorque(t);
  else
    b->applyTorqueImpulse(t);
  b->activate(true);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = Native(*this);
  return b && !isKinematic_ && !b->isActive();
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = Native(*this)) b->activate(true);
}

void Rigidbody::Sleep() {
  if (btRigidBody* b = Native(*this); b && !isKinematic_) {
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::Bind(ClassBuilder<Rigidbody>& c) {
  c.property("mass", &Rigidbody::SetMass, "kilograms");
  c.property("drag", &Rigidbody::SetDrag, "fraction of linear velocity lost per second, 0..1");
  c.property("angularDrag", &Rigidbody::SetAngularDrag, "fraction of angular velocity lost per second, 0..1");
  c.property("useGravity", &Rigidbody::SetUseGravity, "gravity pulls the body");
  c.property("isKinematic", &Rigidbody::SetIsKinematic, "moved only by its transform and MovePosition");
  c.property("centerOfMass", &Rigidbody::SetCenterOfMass, "centre of mass, object-local");
  c.property("velocity", &Rigidbody::SetVelocity, "initial velocity, m/s");
}

}  // namespace engine
