// The physics world: an engine System stepping a Bullet world in the fixed
// step (game time: nothing moves at time scale 0).
//
// Each fixed step:
//   1. structural changes since the last step are applied (new colliders
//      and bodies, attachments, shapes);
//   2. transforms moved by gameplay are read in (teleports), kinematic
//      targets and MovePosition/MoveRotation are applied;
//   3. the world is stepped; dynamic bodies write their pose to their
//      transforms;
//   4. trigger overlaps and contacts are compared with the previous step and
//      the resulting OnTriggerEnter/Exit and OnCollisionEnter calls are made,
//      after the step, never from inside it.
// Colliders that leave the world (disabled, deactivated, destroyed) report
// their trigger exits at once; see README.md.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/engine.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
};

class PhysicsWorld final : public System {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  void FixedStep(Engine& engine, float dt) override;

  Vector3 gravity() const;
  void SetGravity(Vector3 g);

  // The nearest collider hit by the ray within maxDistance; triggers only
  // when hitTriggers is set.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit = nullptr,
               bool hitTriggers = false);
  // Colliders currently inside a trigger collider, in registration order.
  std::vector<Collider*> OverlapsOf(const Collider& trigger) const;

  struct Stats {
    int bodies = 0;
    int staticColliders = 0;
    int triggers = 0;
    int overlaps = 0;
    int contacts = 0;
  };
  Stats stats() const;

  // Called by Collider and Rigidbody.
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Forget(Collider& c);  // on destruction without callbacks (engine teardown)
  void Rebuild(Collider& c);
  void Register(Rigidbody& b);
  void Unregister(Rigidbody& b);
  void Forget(Rigidbody& b);
  void Rebuild(Rigidbody& b);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// The engine's physics world, or null when physics is not installed.
PhysicsWorld* FindPhysics(const Engine& engine);

// What colliders and bodies do alike on their way into and out of the world;
// `part` is a Collider or a Rigidbody; it has a slot while it is in the world.
template <class Part>
void JoinPhysics(Part& part, const char* kind) {
  if (PhysicsWorld* w = FindPhysics(part.engine()))
    w->Register(part);
  else
    part.LogError(std::string(kind) + " on '" + part.name() + "': physics is not installed");
}
template <class Part>
void LeavePhysics(Part& part) {
  if (PhysicsWorld* w = FindPhysics(part.engine())) w->Unregister(part);
}
template <class Part>
void RebuildInPhysics(Part& part) {
  if (PhysicsWorld* w = part.slot() ? FindPhysics(part.engine()) : nullptr) w->Rebuild(part);
}
// On destruction without callbacks (engine teardown).
template <class Part>
void ForgetInPhysics(Part& part) {
  if (PhysicsWorld* w = part.slot() ? FindPhysics(part.engine()) : nullptr) w->Forget(part);
}

// Registers Rigidbody, the colliders and TriggerEvents.
void RegisterPhysicsTypes(ClassDb& db);
// Adds the physics world to the engine (once; later calls do nothing).
PhysicsWorld& InstallPhysics(Engine& engine);

}  // namespace engine
