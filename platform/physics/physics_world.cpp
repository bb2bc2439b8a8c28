/*
 * Keeps a Bullet world in step with the engine's colliders and rigidbodies. Registering or
 * changing one only queues work and marks the structure dirty; Prepare then places colliders, as
 * static objects or as parts of a body, and rebuilds the dirty bodies. A fixed step runs Prepare,
 * SyncIn, the simulation, WriteBack, Sweep and Detect in that order, because each stage reads
 * poses or sets left by the ones before it. Slots tie engine components to native objects, and
 * their rising ids identify colliders in pair sets and queued events. Notifications come last in
 * the step, when the native passes are finished and hooks may change the structure.
 */
#include <algorithm>

#include "platform/physics/physics_internal.h"

namespace engine {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::FromBt;
using physics_detail::PoseOf;
using physics_detail::ToBt;
namespace pd = physics_detail;

namespace physics_detail {

// Bullet pairs two objects only if each one's mask accepts the other's group, so the cases must
// agree. Static solids and static triggers leave each other out, as do static and kinematic
// solids, since such pairs report nothing. Every mask includes kQuery, so that queries can reach
// each group.
int MaskFor(int group) {
  switch (group) {
    case kStaticSolid:
      return kDynamicSolid | kBodyTrigger | kQuery;
    case kKinematicSolid:
      return kDynamicSolid | kAllTrigger | kQuery;
    case kStaticTrigger:
      return kDynamicSolid | kKinematicSolid | kBodyTrigger | kQuery;
    default:
      return kAllSolid | kAllTrigger | kQuery;
  }
}

Pose PoseOf(const Transform& t) { return {t.position(), t.rotation()}; }

// Ghost pairs stay in the broadphase, which fills each ghost's overlap list, but get no contact
// manifold. DetectTriggers does the shape test for them.
bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (a->getInternalType() == btCollisionObject::CO_GHOST_OBJECT ||
      b->getInternalType() == btCollisionObject::CO_GHOST_OBJECT)
    return false;
  return btCollisionDispatcher::needsCollision(a, b);
}

// StepWorld keeps its own list of bodies, which the per-step passes below walk. Add and remove
// through this pair of methods, or the list and the world drift apart.
void StepWorld::AddBody(btRigidBody& body, int group, int mask) {
  addRigidBody(&body, group, mask);
  bodies_.push_back(&body);
}

void StepWorld::RemoveBody(btRigidBody& body) {
  removeRigidBody(&body);
  std::erase(bodies_, &body);
}

void StepWorld::AddFixed(btCollisionObject& object, int group, int mask) {
  // What addCollisionObject does, less the object array.
  if (btRigidBody::upcast(&object)) object.setActivationState(ISLAND_SLEEPING);
  btVector3 lo, hi;
  // These objects are in no list the step walks, so whoever moves one must call updateSingleAabb,
  // or the broadphase keeps its old bounds.
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  object.setBroadphaseHandle(getBroadphase()->createProxy(lo, hi, object.getCollisionShape()->getShapeType(), &object,
                                                          group, mask, getDispatcher()));
}

void StepWorld::RemoveFixed(btCollisionObject& object) {
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  // No proxy means the object was not added or is already out, so a second call does nothing.
  if (!proxy) return;
  // Cached pair data is released while the proxy still exists; destroying the proxy comes after.
  getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, getDispatcher());
  getBroadphase()->destroyProxy(proxy, getDispatcher());
  object.setBroadphaseHandle(nullptr);
}

// Sleeping bodies are passed over unless the world forces updates, so code that moves a body by
// hand updates its bounds itself.
void StepWorld::updateAabbs() {
  for (btRigidBody* b : bodies_)
    if (m_forceUpdateAllAabbs || b->isActive()) updateSingleAabb(b);
}

// Here Bullet reads a kinematic body's new pose from its motion state and derives its velocity
// from the distance moved.
void StepWorld::saveKinematicState(btScalar timeStep) {
  for (btRigidBody* b : bodies_)
    if (b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING) b->saveKinematicState(timeStep);
}

btDiscreteDynamicsWorld* NativeWorld(const Engine& engine) {
  PhysicsWorld* w = FindPhysics(engine);
  return w ? &w->impl().world : nullptr;
}

btRigidBody* NativeBody(Rigidbody& body, uint32_t* generation) {
  BodySlot* slot = body.slot();
  if (!slot) return nullptr;
  // A pending rebuild would replace the native body, so it is done before the pointer is handed
  // out. The slot is read again afterwards.
  slot->world->impl().Prepare();
  slot = body.slot();
  if (!slot) return nullptr;
  // Goes up with each rebuild. A caller that keeps the pointer can compare generations to learn
  // that the native body was replaced.
  if (generation) *generation = slot->generation;
  return slot->body.get();
}

Rigidbody* BodyOf(const btCollisionObject* object) {
  // Static colliders and triggers carry the collider tag and a ColliderSlot pointer, so the tag
  // has to be checked before the cast.
  if (!object || object->getUserIndex() != kTagBody) return nullptr;
  return static_cast<BodySlot*>(object->getUserPointer())->rigidbody;
}

}  // namespace physics_detail

// --------------------------------------------------------------------------
// Setup

PhysicsWorld::Impl::Impl(Engine& e, PhysicsWorld& w) : engine(e), owner(w) {
  world.setGravity(gravity);
  // Limits the bounds pass in updateAabbs to active bodies.
  world.setForceUpdateAllAabbs(false);
  // Without this callback ghost objects would have empty overlap lists and no trigger would ever
  // find a candidate.
  broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
}

PhysicsWorld::Impl::~Impl() {
  // Take every native object out of the world before the world goes.
  for (auto& c : colliders)
    if (c->object) world.RemoveFixed(*c->object);
  for (auto& b : bodies)
    if (b->body) world.RemoveBody(*b->body);
}

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine, *this)) {}
// Defined here, where Impl is a complete type, as the unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* FindPhysics(const Engine& engine) { return engine.GetSystem<PhysicsWorld>(); }

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->gravity); }

void PhysicsWorld::SetGravity(Vector3 g) {
  impl_->gravity = ToBt(g);
  impl_->world.setGravity(impl_->gravity);
  // Bodies are flagged to ignore world gravity, so each one that uses gravity is given the new
  // value. It is also woken, since a sleeping body would not react. Bodies not built yet pick the
  // value up in RebuildBody.
  for (auto& b : impl_->bodies)
    if (b->body && b->rigidbody->useGravity()) {
      b->body->setGravity(impl_->gravity);
      b->body->activate(true);
    }
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
  Stats s;
  s.bodies = static_cast<int>(impl_->bodies.size());
  for (const auto& c : impl_->colliders) {
    // Forgotten slots stay in the vector until it is compacted and must not be counted.
    if (c->forgotten) continue;
    if (c->isTrigger)
      ++s.triggers;
    else if (!c->body)
      ++s.staticColliders;
  }
  s.overlaps = static_cast<int>(impl_->overlaps.size());
  s.contacts = static_cast<int>(impl_->contacts.size());
  return s;
}

// --------------------------------------------------------------------------
// Registration

void PhysicsWorld::Register(Collider& c) {
  // Registering twice has no effect; the first slot stays.
  if (c.slot()) return;
  auto s = std::make_unique<ColliderSlot>();
  s->world = this;
  s->collider = &c;
  // Ids only rise and slots are appended, which keeps colliders sorted by id for the binary search
  // in FindCollider.
  s->id = impl_->nextId++;
  c.SetSlot(s.get());
  impl_->unplaced.push_back(s->id);
  impl_->colliders.push_back(std::move(s));
  impl_->structureDirty = true;
}

void PhysicsWorld::Unregister(Collider& c) {
  ColliderSlot* s = c.slot();
  if (!s) return;
  c.SetSlot(nullptr);  // from now on it receives nothing
  // Exits go first, because ForgetCollider wipes the pairs and clears the collider pointer they
  // need.
  impl_->ExitsOnRemoval(*s);
  impl_->ForgetCollider(*s);
}

// Removes the collider like Unregister but delivers no exits for its current overlaps.
void PhysicsWorld::Forget(Collider& c) {
  ColliderSlot* s = c.slot();
  if (!s) return;
  c.SetSlot(nullptr);
  impl_->ForgetCollider(*s);
}

void PhysicsWorld::Rebuild(Collider& c) {
  if (ColliderSlot* s = c.slot()) {
    // Tearing down clears built, so Place does not take its early return and builds the collider
    // afresh.
    impl_->TearDown(*s);
    impl_->unplaced.push_back(s->id);
    impl_->structureDirty = true;
  }
}

void PhysicsWorld::Register(Rigidbody& b) {
  // As with colliders, a body that already has a slot is left alone.
  if (b.slot()) return;
  auto s = std::make_unique<BodySlot>();
  s->world = this;
  s->rigidbody = &b;
  s->id = impl_->nextId++;
  b.SetSlot(s.get());
  impl_->bodies.push_back(std::move(s));
  // The colliders on its object and below may belong to it now.
  for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>())
    if (ColliderSlot* cs = c->slot()) impl_->unplaced.push_back(cs->id);
  impl_->structureDirty = true;
}

// No exits are sent here: the colliders stay registered, and the next Detect reports whatever
// overlaps have ended.
void PhysicsWorld::Unregister(Rigidbody& b) { Forget(b); }

void PhysicsWorld::Forget(Rigidbody& b) {
  BodySlot* s = b.slot();
  if (!s) return;
  b.SetSlot(nullptr);
  // A body switched off comes back at rest.
  b.pendingVelocity = {};
  b.pendingAngularVelocity = {};
  impl_->ForgetBody(*s);
}

void PhysicsWorld::Rebuild(Rigidbody& b) {
  if (BodySlot* s = b.slot()) {
    // The rebuild waits for Prepare, so several changes before a step cost one rebuild.
    s->dirty = true;
    impl_->structureDirty = true;
  }
}

// --------------------------------------------------------------------------
// Structure

namespace {

// Triggers block nothing, and the world never moves them itself: their
// bounds are updated where they are placed, so the per-step pass over active
// objects skips them.
void MarkTrigger(btGhostObject& ghost) {
  ghost.setCollisionFlags(ghost.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                          btCollisionObject::CF_STATIC_OBJECT);
  ghost.setActivationState(ISLAND_SLEEPING);
}

}  // namespace

// Binary search by id. Returns null for an unknown id and for a slot that is forgotten but not yet
// compacted away, so callers can keep ids where a pointer might dangle.
ColliderSlot* PhysicsWorld::Impl::FindCollider(uint64_t id) const {
  auto it = std::lower_bound(colliders.begin(), colliders.end(), id,
                             [](const std::unique_ptr<ColliderSlot>& s, uint64_t v) { return s->id < v; });
  return it != colliders.end() && (*it)->id == id && !(*it)->forgotten ? it->get() : nullptr;
}

// Searches from the collider's own object up to the root, and the nearest Rigidbody with a slot
// wins. Bodies that are not registered are passed over, so a collider may attach to one further
// up.
BodySlot* PhysicsWorld::Impl::AttachmentOf(const Collider& c) const {
  for (Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot()) return rb->slot();
  }
  return nullptr;
}

// The centre goes through the full transform, scale included, but a btTransform cannot hold scale
// itself. That is why a change of scale needs a new shape and a move does not.
btTransform PhysicsWorld::Impl::ColliderFrame(const Collider& c) const {
  const Transform& t = c.transform();
  return ToBt(t.TransformPoint(c.center()), t.rotation());
}

// Goes from the object's pose to the centre of mass, which is where Bullet places a body. With the
// object at (0, 2, 0), no rotation and an offset of (0, -0.5, 0), the body sits at (0, 1.5, 0);
// WriteBack applies the inverse to get 2 back.
btTransform PhysicsWorld::Impl::ObjectToBody(const BodySlot& b, Vector3 p, Quaternion q) const {
  return ToBt(p, q) * b.centerOffset;
}

void PhysicsWorld::Impl::Prepare() {
  if (!structureDirty) return;
  // Cleared before the work, so a change made during it can raise the flag again for the next
  // call.
  structureDirty = false;
  // Only what changed is looked at, in id order.
  std::vector<uint64_t> ids = std::move(unplaced);
  unplaced.clear();
  // A collider may have been queued several times. Sorting by id also keeps the placing order
  // independent of the order of requests.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  for (uint64_t id : ids)
    if (ColliderSlot* c = FindCollider(id)) Place(*c);
  // Bodies come after all colliders, because Place marks them dirty; one rebuild then covers every
  // collider that joined or left.
  for (auto& b : bodies)
    if (b->dirty) RebuildBody(*b);
}

void PhysicsWorld::Impl::Place(ColliderSlot& c) {
  BodySlot* want = AttachmentOf(*c.collider);
  const bool trigger = c.collider->isTrigger();
  // Nothing relevant changed, so the existing objects stay. This makes it cheap to queue a whole
  // hierarchy when a body is registered.
  if (c.built && c.body == want && c.isTrigger == trigger) return;
  // Comes before the new trigger flag is set: TearDown uses the old flag to pick the list to
  // remove the collider from.
  TearDown(c);
  c.isTrigger = trigger;
  // Means the collider has been placed, not that it has a shape. It stays true even when
  // BuildStatic or RebuildBody gets no shape.
  c.built = true;
  if (want) {
    c.body = want;
    (trigger ? want->triggers : want->solids).push_back(&c);
    // The shape and any ghost are made later in RebuildBody, since they depend on the body's
    // frame.
    want->dirty = true;
  } else {
    BuildStatic(c);
  }
}

void PhysicsWorld::Impl::BuildStatic(ColliderSlot& c) {
  // Without a shape the collider stays placed but has no native object and no watch, until it is
  // rebuilt.
  if (!BuildShape(c, false)) return;
  const btTransform frame = ColliderFrame(*c.collider);
  if (c.isTrigger) {
    auto ghost = std::make_unique<btGhostObject>();
    ghost->setCollisionShape(c.shape.get());
    ghost->setWorldTransform(frame);
    MarkTrigger(*ghost);
    ghost->setUserPointer(&c);
    ghost->setUserIndex(pd::kTagCollider);
    world.AddFixed(*ghost, pd::kStaticTrigger, pd::MaskFor(pd::kStaticTrigger));
    c.object = std::move(ghost);
  } else {
    // Mass 0 makes the body static, and a static body needs no motion state.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape.get());
    info.m_startWorldTransform = frame;
    info.m_friction = 0.9f;
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&c);
    body->setUserIndex(pd::kTagCollider);
    world.AddFixed(*body, pd::kStaticSolid, pd::MaskFor(pd::kStaticSolid));
    c.object = std::move(body);
  }
  c.transform = &c.collider->transform();
  // SyncStatics compares against this pose and scale to find out what gameplay changed.
  c.placedAt = PoseOf(*c.transform);
  c.placedScale = c.transform->lossyScale();
  AddPlaced(c, true);
}

void PhysicsWorld::Impl::AddPlaced(ColliderSlot& c, bool isStatic) {
  if (c.isTrigger) {
    // The slot remembers its place in the list, so removing it needs no search.
    c.placedTrigger = static_cast<int>(placedTriggers.size());
    placedTriggers.push_back(&c);
  }
  // Static colliders alone are watched. The triggers of a body follow it in WriteBack.
  if (isStatic) {
    Transform& t = c.collider->transform();
    t.Watch();
    c.watched = &t;
  }
}

void PhysicsWorld::Impl::RemovePlaced(ColliderSlot& c) {
  if (c.placedTrigger >= 0) {
    // The last entry fills the gap: removing index 1 of 5 moves the entry at 4 to 1 and updates
    // its stored index. If the slot is itself the last one, this assigns it to itself, so its
    // index is reset to -1 only at the end.
    placedTriggers[c.placedTrigger] = placedTriggers.back();
    placedTriggers[c.placedTrigger]->placedTrigger = c.placedTrigger;
    placedTriggers.pop_back();
    c.placedTrigger = -1;
  }
  // A destroyed transform's watch went with it.
  if (Transform* t = c.watched.get()) t->Unwatch();
  c.watched = nullptr;
}

// Takes the collider out of the world and out of its body but keeps the slot, ready to be placed
// again. The shape is released last, because the native object and the compound point to it.
void PhysicsWorld::Impl::TearDown(ColliderSlot& c) {
  RemovePlaced(c);
  if (c.object) {
    world.RemoveFixed(*c.object);
    c.object.reset();
  }
  if (BodySlot* b = c.body) {
    // A solid that got no shape is in this list and not in solids.
    std::erase(b->shapeless, &c);
    auto& list = c.isTrigger ? b->triggers : b->solids;
    auto it = std::find(list.begin(), list.end(), &c);
    if (it != list.end()) {
      const size_t index = static_cast<size_t>(it - list.begin());
      // A collider added since the last rebuild has no child in the compound yet. For solids A, B,
      // C, removing A leaves C, B in both lists, so child indexes still lead to the right
      // collider.
      if (!c.isTrigger && b->compound && static_cast<int>(index) < b->compound->getNumChildShapes()) {
        // The compound swaps its last child into the hole; mirror that.
        b->compound->removeChildShapeByIndex(static_cast<int>(index));
        std::swap(list[index], list.back());
        list.pop_back();
      } else {
        list.erase(it);
      }
    }
    b->dirty = true;
    structureDirty = true;
  }
  c.body = nullptr;
  c.built = false;
  c.shape.reset();
  c.mesh.reset();
}

// Ghosts leave the world, but their slots stay in the trigger list for the next build. The body
// goes before its motion state and shapes, as it holds plain pointers to them.
void PhysicsWorld::Impl::RemoveNativeBody(BodySlot& b) {
  for (ColliderSlot* t : b.triggers)
    if (t->object) {
      RemovePlaced(*t);
      world.RemoveFixed(*t->object);
      t->object.reset();
    }
  if (b.body) world.RemoveBody(*b.body);
  b.body.reset();
  b.motion.reset();
  b.compound.reset();
  b.placeholder.reset();
}

void PhysicsWorld::Impl::AddNativeBody(BodySlot& b) {
  const int group = b.rigidbody->isKinematic() ? pd::kKinematicSolid : pd::kDynamicSolid;
  world.AddBody(*b.body, group, pd::MaskFor(group));
}

// Replaces the native body and the ghosts of its triggers with new ones built from the current
// components. The collider lists, and for a dynamic body the velocity, carry over.
void PhysicsWorld::Impl::RebuildBody(BodySlot& b) {
  Rigidbody& rb = *b.rigidbody;
  btVector3 linear = ToBt(rb.pendingVelocity), angular = ToBt(rb.pendingAngularVelocity);
  // An existing body's velocity wins; the pending values serve a body that is being built for the
  // first time.
  if (b.body) {
    linear = b.body->getLinearVelocity();
    angular = b.body->getAngularVelocity();
  }
  RemoveNativeBody(b);
  auto byId = [](const ColliderSlot* x, const ColliderSlot* y) { return x->id < y->id; };
  // Id order gives the same compound layout whatever order the colliders were placed in.
  std::sort(b.solids.begin(), b.solids.end(), byId);
  std::sort(b.triggers.begin(), b.triggers.end(), byId);

  const Transform& t = rb.transform();
  const pd::Pose pose = PoseOf(t);
  b.centerOffset = btTransform(btQuaternion::getIdentity(), ToBt(Vector3::Scale(rb.centerOfMass(), t.lossyScale())));
  const btTransform bodyWorld = ObjectToBody(b, pose.position, pose.rotation);
  const btTransform toBody = bodyWorld.inverse();

  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
  float minHalf = 1e9f;
  std::vector<ColliderSlot*> kept;
  for (ColliderSlot* c : b.solids) {
    if (!BuildShape(*c, true)) {  // stays attached, but has no shape
      // Leaves solids so that positions there equal child indexes in the compound, which contact
      // and trigger lookups rely on. Kept here so that ForgetBody can still find it.
      b.shapeless.push_back(c);
      continue;
    }
    // The collider's world frame expressed relative to the centre of mass. The compound, Sweep and
    // WriteBack use it, so it must match centerOffset.
    c->localInBody = toBody * ColliderFrame(*c->collider);
    b.compound->addChildShape(c->localInBody, c->shape.get());
    minHalf = std::min(minHalf, c->minHalfExtent);
    kept.push_back(c);
  }
  b.solids = std::move(kept);
  btCollisionShape* shape = b.compound.get();
  if (b.solids.empty()) {
    // Bullet needs some shape even when the body has no solids. This sphere gets no contact
    // response below.
    b.placeholder = std::make_unique<btSphereShape>(0.05f);
    shape = b.placeholder.get();
    minHalf = 0.05f;
  }
  b.minHalfExtent = minHalf;

  const bool kinematic = rb.isKinematic();
  // Bullet treats mass 0 as not dynamic, so a dynamic body gets at least 0.001.
  const float mass = kinematic ? 0.0f : std::max(rb.mass(), 1e-3f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) shape->calculateLocalInertia(mass, inertia);
  b.motion = std::make_unique<pd::KinematicMotionState>(bodyWorld);
  btRigidBody::btRigidBodyConstructionInfo info(mass, b.motion.get(), shape, inertia);
  info.m_linearDamping = std::clamp(rb.drag(), 0.0f, 1.0f);
  info.m_angularDamping = std::clamp(rb.angularDrag(), 0.0f, 1.0f);
  info.m_friction = 0.8f;
  b.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *b.body;
  body.setUserPointer(&b);
  body.setUserIndex(pd::kTagBody);
  // Must be set before the body is added, or the world would give it its own gravity even when
  // useGravity is off.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (b.solids.empty()) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (kinematic) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Sleeping bodies are skipped in saveKinematicState, so a kinematic body that slept would no
    // longer follow its moves.
    body.setActivationState(DISABLE_DEACTIVATION);
  }
  // Continuous detection against solids for bodies moving more than half
  // their smallest size in a step.
  body.setCcdMotionThreshold(minHalf);
  // With a half size of 0.5, a move of more than 0.5 in one step is swept with a sphere of radius
  // 0.4, small enough to fit inside the shape.
  body.setCcdSweptSphereRadius(minHalf * 0.8f);
  AddNativeBody(b);
  body.setGravity(rb.useGravity() ? gravity : btVector3(0, 0, 0));
  if (!kinematic) {
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
    // Forces given before the body existed are applied now. For a kinematic body they are dropped,
    // because the pending values are cleared either way.
    if (!b.pendingForce.isZero()) body.applyCentralForce(b.pendingForce);
    if (!b.pendingTorque.isZero()) body.applyTorque(b.pendingTorque);
  }
  b.pendingForce.setZero();
  b.pendingTorque.setZero();
  rb.pendingVelocity = {};
  rb.pendingAngularVelocity = {};

  for (ColliderSlot* c : b.triggers) {
    if (!BuildShape(*c, false)) continue;
    c->localInBody = toBody * ColliderFrame(*c->collider);
    auto ghost = std::make_unique<btGhostObject>();
    ghost->setCollisionShape(c->shape.get());
    // A trigger is a ghost of its own and not part of the compound, so it adds no contacts or mass
    // to the body.
    ghost->setWorldTransform(bodyWorld * c->localInBody);
    MarkTrigger(*ghost);
    ghost->setUserPointer(c);
    ghost->setUserIndex(pd::kTagCollider);
    world.AddFixed(*ghost, pd::kBodyTrigger, pd::MaskFor(pd::kBodyTrigger));
    c->object = std::move(ghost);
    AddPlaced(*c, false);
  }
  // Records the pose just used, so SyncIn does not mistake the rebuild for a teleport.
  b.written = pose;
  b.dirty = false;
  ++b.generation;
}

// Removes every trace of the collider's id, then marks the slot instead of erasing it. The
// reference may dangle after the compaction at the end, so callers must not use the slot again.
void PhysicsWorld::Impl::ForgetCollider(ColliderSlot& c) {
  TearDown(c);
  const uint64_t id = c.id;
  auto involves = [id](const PairKey& k) { return k.a == id || k.b == id; };
  std::erase_if(overlaps, involves);
  std::erase_if(contacts, involves);
  std::erase_if(swept, involves);
  for (size_t i = dispatchIndex; i < events.size(); ++i)
    if (involves(events[i].pair) && events[i].kind != pd::EventKind::TriggerExit) events[i].cancelled = true;
  c.forgotten = true;
  c.collider = nullptr;
  // Compacts when more than half the slots are forgotten: with 10 slots, the fifth removal gives
  // 10 > 10 and waits, and the sixth gives 12 > 10 and compacts. Erasing keeps the id order.
  if (++forgottenColliders * 2 > colliders.size()) {
    std::erase_if(colliders, [](const std::unique_ptr<ColliderSlot>& s) { return s->forgotten; });
    forgottenColliders = 0;
  }
}

void PhysicsWorld::Impl::ForgetBody(BodySlot& b) {
  // Its colliders stay registered and are placed again on the next step
  // (as static colliders, or in another body).
  for (const auto* list : {&b.solids, &b.triggers, &b.shapeless})
    for (ColliderSlot* c : std::vector<ColliderSlot*>(*list)) {
      // The loop runs over a copy of the list, because TearDown erases from the original.
      TearDown(*c);
      unplaced.push_back(c->id);
    }
  RemoveNativeBody(b);
  structureDirty = true;
  // Destroys the slot, so the reference is dead from here on.
  std::erase_if(bodies, [&](const std::unique_ptr<BodySlot>& s) { return s.get() == &b; });
}

// --------------------------------------------------------------------------
// Stepping

void PhysicsWorld::FixedStep(Engine&, float dt) {
  Impl& w = *impl_;
  w.Prepare();
  w.SyncIn();
  // With 0 as the substep limit Bullet takes one step of the full dt and does not split or
  // interpolate.
  w.world.stepSimulation(dt, 0, dt);
  w.WriteBack();
  w.Sweep();
  w.Detect();
}

void PhysicsWorld::Impl::SyncStatics() {
  // Static colliders moved or rescaled by gameplay: only those whose
  // transform, or one above it, changed since the last step. Rescaled ones
  // are rebuilt after the pass.
  engine.TakeChangedTransforms(changedTransforms);
  // Rebuilding removes and adds watches, which must not happen while ForEachWatched is walking
  // them.
  std::vector<ColliderSlot*> rescaled;
  for (const Ref<Transform>& changed : changedTransforms) {
    Transform* top = changed.get();
    if (!top) continue;
    top->ForEachWatched([&](Transform& t) {
      for (const auto& comp : t.gameObject().components()) {
        auto* collider = dynamic_cast<Collider*>(comp.get());
        ColliderSlot* c = collider ? collider->slot() : nullptr;
        // Colliders on bodies are not watched, so this leaves the static ones that have a native
        // object.
        if (!c || !c->watched || !c->object) continue;
        const pd::Pose pose = PoseOf(t);
        const Vector3 scale = t.lossyScale();
        // Scale is checked first, since a rebuild also takes over the new pose.
        if (scale != c->placedScale) {
          rescaled.push_back(c);
        } else if (pose != c->placedAt) {
          c->object->setWorldTransform(ColliderFrame(*collider));
          if (auto* rb = btRigidBody::upcast(c->object.get()))
            rb->setInterpolationWorldTransform(c->object->getWorldTransform());
          // Static objects are outside the per-step bounds pass, so the broadphase learns of the
          // move only here.
          world.updateSingleAabb(c->object.get());
          c->placedAt = pose;
        }
      }
    });
  }
  // If a parent and its child both changed, the same collider is visited twice; it must be rebuilt
  // once.
  std::sort(rescaled.begin(), rescaled.end());
  rescaled.erase(std::unique(rescaled.begin(), rescaled.end()), rescaled.end());
  for (ColliderSlot* c : rescaled) {
    TearDown(*c);
    // TearDown cleared the flag and BuildStatic does not set it, since that is normally done in
    // Place.
    c->built = true;
    BuildStatic(*c);
  }
}

void PhysicsWorld::Impl::SyncIn() {
  SyncStatics();
  for (auto& bp : bodies) {
    BodySlot& b = *bp;
    if (!b.body) continue;
    btRigidBody& body = *b.body;
    const bool kinematic = b.rigidbody->isKinematic();
    const pd::Pose pose = PoseOf(b.rigidbody->transform());
    b.sweep = false;
    b.moved = false;
    // The pose last written is the reference, so a difference means something other than the
    // physics moved the object.
    if (pose != b.written) {
      // Teleported by gameplay: no velocity, no sweep.
      const btTransform t = ObjectToBody(b, pose.position, pose.rotation);
      body.setWorldTransform(t);
      // With both transforms equal, the jump is not read as motion and gives no velocity.
      body.setInterpolationWorldTransform(t);
      b.motion->pose = t;
      world.updateSingleAabb(&body);
      body.activate(true);
      b.written = pose;
    }
    // Taken after a teleport, so the sweep covers the step alone: a body put at x = 100 that then
    // moves to 101 is swept from 100, not from its old place.
    b.stepStart = body.getWorldTransform();
    if (b.hasMovePosition || b.hasMoveRotation) {
      // If just one of position and rotation was requested, the other keeps its current value.
      const Vector3 p = b.hasMovePosition ? b.movePosition : pose.position;
      const Quaternion q = b.hasMoveRotation ? b.moveRotation : pose.rotation;
      const btTransform target = ObjectToBody(b, p, q);
      if (kinematic) {
        b.motion->pose = target;  // the step derives the body's velocity from the move
      } else {
        // A dynamic body is put at the target directly, while stepStart keeps the old pose, so
        // Sweep still covers the move.
        body.setWorldTransform(target);
        body.setInterpolationWorldTransform(target);
        body.activate(true);
      }
      b.hasMovePosition = b.hasMoveRotation = false;
      b.moved = true;
      b.sweep = true;
    } else if (kinematic) {
      // Holding the target at the current pose gives an unmoved kinematic body no velocity.
      b.motion->pose = body.getWorldTransform();
    }
    if (!kinematic) b.sweep = true;
    // Kept for the relative velocity in contact reports, because the solver changes these values
    // during the step.
    b.preLinear = body.getLinearVelocity();
    b.preAngular = body.getAngularVelocity();
  }
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& bp : bodies) {
    BodySlot& b = *bp;
    if (!b.body) continue;
    const btTransform& bt = b.body->getWorldTransform();
    // A kinematic body that was not asked to move keeps the transform that gameplay gave it.
    if (!b.rigidbody->isKinematic() || b.moved) {
      const btTransform obj = bt * b.centerOffset.inverse();
      Transform& t = b.rigidbody->transform();
      t.SetPosition(FromBt(obj.getOrigin()));
      t.SetRotation(FromBt(obj.getRotation()));
      // Read back instead of stored from the values above: the transform may round them, and the
      // difference would look like a teleport in the next SyncIn.
      b.written = PoseOf(t);
    }
    for (ColliderSlot* c : b.triggers) {
      if (!c->object) continue;
      // Ghosts do not move with the body by themselves. Doing this before Sweep and Detect lets
      // both see them at the pose where the step ended.
      c->object->setWorldTransform(bt * c->localInBody);
      world.updateSingleAabb(c->object.get());
    }
  }
}

namespace {

// Every trigger a swept shape touches on its way.
struct TriggerSweepCallback : btCollisionWorld::ConvexResultCallback {
  TriggerSweepCallback() {
    // The sweep acts as a query and sees triggers only, so solids in the way do not stop or fill
    // it.
    m_collisionFilterGroup = pd::kQuery;
    m_collisionFilterMask = pd::kAllTrigger;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    const btCollisionObject* o = r.m_hitCollisionObject;
    if (o->getUserIndex() == pd::kTagCollider) hits.push_back(static_cast<ColliderSlot*>(o->getUserPointer()));
    // The fraction is never lowered, so a near trigger does not hide one further along the path.
    return m_closestHitFraction;  // keep looking: every hit counts
  }
  std::vector<ColliderSlot*> hits;
};

}  // namespace

// Finds triggers that a fast body crossed between two steps and collects the pairs in swept, for
// Detect to report as enter and exit.
void PhysicsWorld::Impl::Sweep() {
  for (auto& bp : bodies) {
    BodySlot& b = *bp;
    if (!b.body || !b.sweep) continue;
    const btTransform& end = b.body->getWorldTransform();
    // A move shorter than the body's smallest size cannot carry it past a
    // trigger: the overlap test after the step sees it.
    const btScalar distance = (end.getOrigin() - b.stepStart.getOrigin()).length();
    // For a half size of 0.5 the sweep starts at a distance of 0.9, a little under the full size
    // of 1.
    if (distance < b.minHalfExtent * 1.8f) continue;
    for (ColliderSlot* c : b.solids) {
      // Bullet can sweep only convex shapes, and the cast below relies on this check.
      if (!c->shape || !c->shape->isConvex()) continue;
      TriggerSweepCallback cb;
      world.convexSweepTest(static_cast<const btConvexShape*>(c->shape.get()), b.stepStart * c->localInBody,
                            end * c->localInBody, cb);
      // The body's own triggers are left out. A pair may be added by several hits, or may also
      // overlap at the end of the step; Detect removes such entries.
      for (ColliderSlot* trigger : cb.hits)
        if (trigger->body != &b && trigger != c) swept.push_back(pd::MakePair(trigger->id, c->id));
    }
  }
}

}  // namespace engine
