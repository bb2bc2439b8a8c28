#include "platform/vehicles/follow_camera.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_controller.h"

namespace engine {

namespace {

float LerpAngle(float from, float to, float t) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return from + delta * t;
}

// Rough size of an object from its solid colliders, metres.
Vector3 SizeOf(const GameObject& o) {
  Vector3 size;
  for (const Collider* c : o.GetComponentsInChildren<Collider>()) {
    if (c->isTrigger()) continue;
    const ShapeDesc d = c->shape();
    Vector3 s;
    switch (d.kind) {
      case ShapeDesc::Kind::Box:
        s = d.size;
        break;
      case ShapeDesc::Kind::Sphere:
        s = Vector3::one() * (2 * d.radius);
        break;
      default:
        s = {2 * d.radius, d.height, 2 * d.radius};
        break;
    }
    const Vector3 scale = c->transform().lossyScale();
    s = Vector3::Scale(s, {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    size = {std::max(size.x, s.x), std::max(size.y, s.y), std::max(size.z, s.z)};
  }
  return size;
}

}  // namespace

FollowCamera* FollowCamera::Current() { return current_.get(); }

void FollowCamera::OnEnable() { current_ = this; }

void FollowCamera::OnDisable() {
  if (current_.get() == this) current_ = nullptr;
}

GameObject* FollowCamera::CurrentTarget() const {
  if (GameObject* t = target.get()) return t;
  if (CarController* car = CarController::Current()) return &car->gameObject();
  if (BikeController* bike = BikeController::Current()) return &bike->gameObject();
  return nullptr;
}

void FollowCamera::Snap() {
  if (GameObject* t = CurrentTarget()) Follow(*t, 0, true);
}

void FollowCamera::LateUpdate() {
  GameObject* t = CurrentTarget();
  if (!t) return;
  const bool fresh = t != followed_.get();
  if (autoFocus && t != focused_.get()) Focus(*t);
  Follow(*t, time().deltaTime, fresh);
  followed_ = t;
}

void FollowCamera::Focus(GameObject& t) {
  focused_ = &t;
  const Vector3 size = SizeOf(t);
  if (size.sqrMagnitude() == 0) return;
  distance = std::max(4.0f, size.z * 1.5f + 2.0f);
  height = std::max(1.2f, size.y * 1.5f + 0.8f);
}

void FollowCamera::Follow(GameObject& t, float dt, bool snap) {
  const Transform& tt = t.transform();
  Vector3 fwd = tt.forward();
  fwd.y = 0;
  const float targetYaw = fwd.sqrMagnitude() > 1e-6f ? std::atan2(fwd.x, fwd.z) * Mathf::Rad2Deg : yaw_;
  auto blend = [&](float damping) { return snap || damping <= 0 ? 1.0f : 1.0f - std::exp(-damping * dt); };
  yaw_ = snap ? targetYaw : LerpAngle(yaw_, targetYaw, blend(rotationDamping));
  const Vector3 behind = Quaternion::Euler(0, yaw_, 0) * Vector3::forward();
  const Vector3 wanted = tt.position() + Vector3::up() * height - behind * distance;
  Transform& me = transform();
  Vector3 place = snap ? wanted : Vector3::Lerp(me.position(), wanted, blend(positionDamping));
  // Something solid between the target and the camera (a tree, a wall, a
  // bridge rail): the camera comes in in front of it at once, and eases back
  // out once the view is clear.
  place = Unblocked(t, place);
  me.SetPosition(place);
  me.SetRotation(Quaternion::Euler(pitchAngle, yaw_, 0));

  float kmh = 0;
  if (const Rigidbody* rb = t.GetComponent<Rigidbody>()) kmh = rb->velocity().magnitude() * 3.6f;
  const float lo = minimumFov, hi = std::max(minimumFov, maximumFov);
  fieldOfView = lo + (hi - lo) * Mathf::Clamp01(kmh / std::max(1.0f, fovSpeed));
  ApplyFov();
}

Vector3 FollowCamera::Unblocked(const GameObject& t, Vector3 place) const {
  PhysicsWorld* world = FindPhysics(engine());
  if (!world) return place;
  const Vector3 pivot = t.transform().position() + Vector3::up() * kPivotHeight;
  Vector3 ray = place - pivot;
  const float length = ray.magnitude();
  if (length < 1e-3f) return place;
  ray = ray / length;
  Vector3 from = pivot;
  float travelled = 0;
  // The target's own colliders are stepped past; anything else stops the view.
  for (int tries = 0; tries < 4 && travelled < length; ++tries) {
    RaycastHit hit;
    if (!world->Raycast(from, ray, length - travelled, &hit) || !hit.collider) return place;
    const Rigidbody* body = hit.collider->attachedRigidbody();
    const GameObject& owner = body ? body->gameObject() : hit.collider->gameObject();
    if (&owner != &t && !owner.transform().IsChildOf(t.transform())) {
      const float clear = std::max(kNearestMetres, travelled + hit.distance - kClearanceMetres);
      return pivot + ray * clear;
    }
    travelled += hit.distance + 0.05f;
    from = pivot + ray * travelled;
  }
  return place;
}

void FollowCamera::ApplyFov() {
  if (fieldOfView == appliedFov_) return;
  // The camera component belongs to the drawing layer; reach its field by
  // name through the class database.
  Component* camera = gameObject().GetComponent("Camera");
  for (int i = 0; !camera && i < transform().childCount(); ++i)
    camera = transform().GetChild(i)->gameObject().GetComponent("Camera");
  if (!camera || !camera->classInfo()) return;
  const FieldInfo* field = camera->classInfo()->FindField("fieldOfView");
  if (!field) return;
  const nlohmann::json value = fieldOfView;
  LoadContext context(engine(), "FollowCamera on '" + name() + "'");
  field->set(*camera, FieldSource(&value, &context, "fieldOfView"));
  appliedFov_ = fieldOfView;
}

void FollowCamera::Bind(ClassBuilder<FollowCamera>& c) {
  c.field("target", &FollowCamera::target, "object to follow; unset: the current car, else the bike");
  c.field("distance", &FollowCamera::distance, "metres behind the target");
  c.field("height", &FollowCamera::height, "metres above the target");
  c.field("pitchAngle", &FollowCamera::pitchAngle, "degrees looking down");
  c.field("fieldOfView", &FollowCamera::fieldOfView, "degrees (follows the speed)");
  c.field("minimumFov", &FollowCamera::minimumFov, "field of view standing still, degrees");
  c.field("maximumFov", &FollowCamera::maximumFov, "field of view at fovSpeed, degrees");
  c.field("fovSpeed", &FollowCamera::fovSpeed, "km/h of the widest view");
  c.field("autoFocus", &FollowCamera::autoFocus, "fit distance and height to the target's size");
  c.field("positionDamping", &FollowCamera::positionDamping, "follow rate, 1/s; 0 snaps");
  c.field("rotationDamping", &FollowCamera::rotationDamping, "turn rate, 1/s; 0 snaps");
  c.op("Snap", &FollowCamera::Snap, "jump behind the target at once");
}

}  // namespace engine
