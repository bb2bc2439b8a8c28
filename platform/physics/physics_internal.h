// Inside the physics world: the native state of colliders and bodies and the
// world's bookkeeping. Included by this layer's .cpp files only.
#pragma once

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine::physics_detail {

// userIndex of native objects: what their user pointer points at.
enum NativeTag : int { kTagCollider = 1, kTagBody = 2 };

struct Pose {
  Vector3 position;
  Quaternion rotation;
  bool operator==(const Pose&) const = default;
};

Pose PoseOf(const Transform& t);

struct MeshData {
  std::vector<btVector3> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

struct BodySlot;

struct ColliderSlot {
  PhysicsWorld* world = nullptr;
  Collider* collider = nullptr;
  uint64_t id = 0;           // registration order; orders every report
  BodySlot* body = nullptr;  // attached body; null for static colliders
  bool built = false;        // placed in the native world (as static, or in its body)
  bool isTrigger = false;    // as built
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshData> mesh;
  // Static solid (a mass-0 rigid body) or trigger (a ghost); null for the
  // solid colliders of a body, which live in the body's compound shape.
  std::unique_ptr<btCollisionObject> object;
  btTransform localInBody = btTransform::getIdentity();
  Pose placedAt;                         // object pose when last placed (static colliders)
  const Transform* transform = nullptr;  // the collider's
  Vector3 placedScale;
  float minHalfExtent = 0.5f;
  bool forgotten = false;  // its collider has left; the slot waits to be dropped
  int placedTrigger = -1;  // index in the world's placed triggers, or -1
  // Set while placed as a static collider: its transform is watched, so the
  // step looks at it only after it (or one above it) changed.
  Ref<Transform> watched;
};

class KinematicMotionState : public btMotionState {
 public:
  explicit KinematicMotionState(const btTransform& t) : pose(t) {}
  void getWorldTransform(btTransform& t) const override { t = pose; }
  // Dynamic bodies report here after each step; kinematic ones read from here.
  void setWorldTransform(const btTransform& t) override { pose = t; }
  btTransform pose;
};

struct BodySlot {
  PhysicsWorld* world = nullptr;
  Rigidbody* rigidbody = nullptr;
  uint64_t id = 0;
  bool dirty = true;  // native body to be (re)built
  uint32_t generation = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> placeholder;  // shape of a body without solid colliders
  std::unique_ptr<KinematicMotionState> motion;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderSlot*> solids;                      // compound children, in child order
  std::vector<ColliderSlot*> triggers;                    // ghosts that follow the body
  std::vector<ColliderSlot*> shapeless;                   // attached solids whose shape could not be built
  btTransform centerOffset = btTransform::getIdentity();  // body frame in the object frame
  Pose written;                                           // object pose after the last step (teleport detection)
  bool hasMovePosition = false, hasMoveRotation = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  btTransform stepStart;  // native pose before the step, for sweeps
  bool sweep = false;     // moved through space this step (not teleported)
  bool moved = false;     // sent somewhere by MovePosition/MoveRotation this step
  float minHalfExtent = 0.5f;
  btVector3 preLinear{0, 0, 0}, preAngular{0, 0, 0};  // velocities before the step
  // Forces added before the native body existed.
  btVector3 pendingForce{0, 0, 0}, pendingTorque{0, 0, 0};
};

// Two colliders by id, smaller first.
struct PairKey {
  uint64_t a = 0, b = 0;
  bool operator==(const PairKey&) const = default;
  bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};
inline PairKey MakePair(uint64_t x, uint64_t y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }

enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };

struct ContactInfo {
  Vector3 relativeVelocity;            // b's velocity minus a's
  std::vector<ContactPoint> contacts;  // normals point from b towards a
};

struct Event {
  EventKind kind;
  PairKey pair;
  Ref<Collider> a, b;  // colliders of pair.a and pair.b
  ContactInfo contact;
  bool cancelled = false;
};

// Skips pairs that only triggers are in: their overlaps are tested by the
// trigger pass, not in the solver's narrow phase.
class FilteringDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Bullet's world, with the rigid bodies (dynamic and kinematic) in a list
// of their own: Bullet would look for them among every collision object,
// static geometry and trigger zones included, twice a step. Static
// colliders and triggers get their bounds updated where they are placed
// or moved, so the per-step bounds pass covers bodies only.
//
// Static colliders and triggers (fixed objects) live in the broadphase only,
// outside Bullet's object array: the island passes walk that array every
// step, and a fixed object never joins an island, so scenery costs a step
// nothing while nothing touches it.
class StepWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void AddBody(btRigidBody& body, int group, int mask);
  void RemoveBody(btRigidBody& body);
  void AddFixed(btCollisionObject& object, int group, int mask);
  void RemoveFixed(btCollisionObject& object);
  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  std::vector<btRigidBody*> bodies_;
};

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
  Impl(Engine& e, PhysicsWorld& w);
  ~Impl();

  using ColliderSlot = physics_detail::ColliderSlot;
  using BodySlot = physics_detail::BodySlot;
  using PairKey = physics_detail::PairKey;
  using Event = physics_detail::Event;

  Engine& engine;
  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config;
  physics_detail::FilteringDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  physics_detail::StepWorld world{&dispatcher, &broadphase, &solver, &config};
  btGhostPairCallback ghostCallback;
  btVector3 gravity{0, -9.81f, 0};

  // Id order. A forgotten collider's slot stays (marked) until more than
  // half are forgotten, so removing many colliders costs linear time.
  std::vector<std::unique_ptr<ColliderSlot>> colliders;
  size_t forgottenColliders = 0;
  // The triggers placed in the world, kept as they are placed and removed
  // (so trigger detection does not walk every static collider). In no
  // particular order; removal swaps the last entry into the hole.
  std::vector<ColliderSlot*> placedTriggers;
  std::vector<Ref<Transform>> changedTransforms;  // scratch of SyncIn
  std::vector<std::unique_ptr<BodySlot>> bodies;  // id order
  uint64_t nextId = 1;
  bool structureDirty = false;
  // Colliders (by id) whose placement the next Prepare looks at: new ones,
  // rebuilt ones, and those a body arriving or leaving may have changed.
  std::vector<uint64_t> unplaced;

  std::vector<PairKey> overlaps;  // sorted: trigger pairs inside each other now
  std::vector<PairKey> contacts;  // sorted: solid pairs touching now
  std::vector<PairKey> swept;     // trigger pairs crossed by a sweep this step
  std::vector<Event> events;      // being dispatched
  size_t dispatchIndex = 0;

  // --- structure (physics_world.cpp)
  void Prepare();
  void Place(ColliderSlot& c);  // as a static collider or in the nearest body
  ColliderSlot* FindCollider(uint64_t id) const;
  BodySlot* AttachmentOf(const Collider& c) const;
  void BuildStatic(ColliderSlot& c);
  void TearDown(ColliderSlot& c);
  void RebuildBody(BodySlot& b);
  void RemoveNativeBody(BodySlot& b);
  void AddNativeBody(BodySlot& b);
  void ForgetCollider(ColliderSlot& c);
  void ForgetBody(BodySlot& b);
  btTransform ColliderFrame(const Collider& c) const;  // world frame of the shape
  btTransform ObjectToBody(const BodySlot& b, Vector3 p, Quaternion q) const;

  void AddPlaced(ColliderSlot& c, bool isStatic);
  void RemovePlaced(ColliderSlot& c);

  // --- stepping (physics_world.cpp)
  void SyncIn();
  void SyncStatics();
  void WriteBack();
  void Sweep();

  // --- shapes (physics_shapes.cpp)
  bool BuildShape(ColliderSlot& c, bool forBody);

  // --- reports (physics_triggers.cpp)
  void Detect();
  void DetectTriggers(std::vector<PairKey>& now);
  // Which parts of `other` (compound child indexes; 0 for a plain shape)
  // interpenetrate the trigger.
  std::vector<int> OverlappingChildren(const btCollisionObject& trigger, const btCollisionObject& other);
  void DetectContacts(std::vector<Event>& out);
  void Dispatch(std::vector<Event> list);
  void Deliver(const Event& e);
  void ExitsOnRemoval(ColliderSlot& c);
  std::vector<Ref<Behaviour>> Receivers(const Collider& c) const;
  bool ValidTriggerPair(const ColliderSlot& x, const ColliderSlot& y) const;
};

}  // namespace engine
