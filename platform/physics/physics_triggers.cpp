// Trigger overlaps and contacts after each step, and their notifications.
#include <algorithm>

#include "platform/physics/physics_internal.h"
#include "platform/physics/exact_shapes.h"

namespace engine {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::Event;
using physics_detail::EventKind;
using physics_detail::FromBt;
using physics_detail::PairKey;
namespace pd = physics_detail;

namespace {

// Collects which colliders of `target` overlap the tested object: for a body,
// the compound children that penetrate; for anything else, child 0.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  // Compound shapes report nothing at a threshold of 0; overlap is still
  // decided by the sign of the distance below.
  explicit OverlapCallback(const btCollisionObject* t) : target(t) { m_closestDistanceThreshold = 1e-4f; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Touching surfaces at distance 0 do not count; only real penetration, a negative distance,
    // does.
    if (cp.getDistance() >= 0) return 0;
    const bool first = w0->getCollisionObject() == target;
    if (!first && w1->getCollisionObject() != target) return 0;  // a contact the target is not in
    const int index = first ? index0 : index1;
    // Several contact points can name the same child, so each index is stored once. Returning 0
    // lets the test carry on to the remaining points.
    if (std::find(children.begin(), children.end(), index) == children.end()) children.push_back(index);
    return 0;
  }
  const btCollisionObject* target;
  std::vector<int> children;
};

// A contact point may be up to this far apart and still count as touching, so a body resting with
// a hair's gap does not drop in and out of contact.
constexpr btScalar kTouching = 0.01f;

// The container must be sorted in PairKey order, since this is a binary search. The pair sets are
// sorted before they are kept or searched.
template <class V>
bool Contains(const V& sorted, const PairKey& k) {
  return std::binary_search(sorted.begin(), sorted.end(), k);
}

}  // namespace

// Decides from the slots alone, with no geometry. Two static colliders both have a null body, so
// the second test must come before the comparison of bodies.
bool PhysicsWorld::Impl::ValidTriggerPair(const ColliderSlot& x, const ColliderSlot& y) const {
  if (&x == &y || !x.built || !y.built) return false;
  if (!x.body && !y.body) return false;  // static against static reports nothing
  return x.body != y.body;               // a body's own colliders never report each other
}

// Turns pair sets into events by comparing this step's overlaps with the last step's. Exits are
// queued first, then enters, then pass-through pairs, then new contacts. Hooks run only in
// Dispatch, once the new sets are stored, so a hook that removes a collider works on current
// state.
void PhysicsWorld::Impl::Detect() {
  // Bring the broadphase up to the poses the step ended at.
  world.updateAabbs();
  // Refreshes the overlap lists of the ghost objects, which DetectTriggers reads as its
  // candidates.
  broadphase.calculateOverlappingPairs(&dispatcher);

  std::vector<PairKey> now;
  DetectTriggers(now);
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  std::sort(swept.begin(), swept.end());
  swept.erase(std::unique(swept.begin(), swept.end()), swept.end());

  std::vector<Event> list;
  auto add = [&](EventKind kind, const PairKey& k) {
    ColliderSlot* a = FindCollider(k.a);
    ColliderSlot* b = FindCollider(k.b);
    // A pair whose collider has been forgotten in the meantime produces no event.
    if (!a || !b) return;
    list.push_back(Event{kind, k, a->collider, b->collider, {}, false});
  };
  for (const PairKey& k : overlaps)
    if (!Contains(now, k)) add(EventKind::TriggerExit, k);
  for (const PairKey& k : now)
    if (!Contains(overlaps, k)) add(EventKind::TriggerEnter, k);
  // Passed through within the step: in and out at once.
  for (const PairKey& k : swept) {
    // A pair overlapping now gets its enter above, or had it earlier; one that overlapped before
    // gets its exit above. Only a pair absent from both sets needs the enter and exit made here.
    if (Contains(now, k) || Contains(overlaps, k)) continue;
    ColliderSlot* a = FindCollider(k.a);
    ColliderSlot* b = FindCollider(k.b);
    if (!a || !b || !ValidTriggerPair(*a, *b)) continue;
    add(EventKind::TriggerEnter, k);
    add(EventKind::TriggerExit, k);
  }
  // Stored before Dispatch because ExitsOnRemoval reads and edits this set while hooks run.
  overlaps = std::move(now);
  swept.clear();
  DetectContacts(list);
  Dispatch(std::move(list));
}

// Walks the candidates the broadphase found by bounding box for each placed trigger and confirms
// them with a shape test. The same pair may be pushed more than once; Detect sorts and removes
// duplicates.
void PhysicsWorld::Impl::DetectTriggers(std::vector<PairKey>& now) {
  for (ColliderSlot* tp : placedTriggers) {
    ColliderSlot& t = *tp;
    if (!t.isTrigger || !t.object) continue;
    auto* ghost = static_cast<btGhostObject*>(t.object.get());
    const int n = ghost->getNumOverlappingObjects();
    for (int i = 0; i < n; ++i) {
      btCollisionObject* o = ghost->getOverlappingObject(i);
      if (o->getUserIndex() == pd::kTagBody) {
        auto* b = static_cast<BodySlot*>(o->getUserPointer());
        // A body without solids carries just a placeholder sphere, which must not set off
        // triggers.
        if (b == t.body || b->solids.empty()) continue;
        for (int child : OverlappingChildren(*ghost, *o)) {
          // Child indexes match positions in solids. An index outside the list still resolves when
          // the body has a single solid; with several solids the hit is dropped, because its owner
          // is unknown.
          ColliderSlot* c = child >= 0 && child < static_cast<int>(b->solids.size()) ? b->solids[child]
                            : b->solids.size() == 1                                  ? b->solids[0]
                                                                                     : nullptr;
          if (c && ValidTriggerPair(t, *c)) now.push_back(pd::MakePair(t.id, c->id));
        }
      } else if (o->getUserIndex() == pd::kTagCollider) {
        auto* c = static_cast<ColliderSlot*>(o->getUserPointer());
        // Two triggers appear in each other's lists. With ids 3 and 7, trigger 3 tests the pair,
        // while trigger 7 sees 3 < 7 and skips it.
        if (c->isTrigger && c->id < t.id) continue;  // the pair is tested from the other side
        if (!ValidTriggerPair(t, *c)) continue;
        if (!OverlappingChildren(*ghost, *o).empty()) now.push_back(pd::MakePair(t.id, c->id));
      }
    }
  }
}

// Returns the indexes of the children of other that the trigger overlaps, or index 0 for a shape
// that is not a compound. An empty result means no overlap.
std::vector<int> PhysicsWorld::Impl::OverlappingChildren(const btCollisionObject& trigger,
                                                         const btCollisionObject& other) {
  std::vector<int> children;
  const btCollisionShape& ts = *trigger.getCollisionShape();
  const btCollisionShape& os = *other.getCollisionShape();
  // Boxes and spheres, alone or as a body's compound children: exact tests.
  if (os.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto& compound = static_cast<const btCompoundShape&>(os);
    // One child the exact tests cannot answer sends the whole compound to Bullet. If child 0 hits
    // and child 1 is not handled, the hit on 0 is discarded and found again below, so no result
    // mixes both methods.
    bool handled = true;
    for (int i = 0; i < compound.getNumChildShapes() && handled; ++i) {
      const pd::ShapeAnswer a = pd::ConvexOverlap(ts, trigger.getWorldTransform(), *compound.getChildShape(i),
                                                  other.getWorldTransform() * compound.getChildTransform(i));
      if (a == pd::ShapeAnswer::Hit) children.push_back(i);
      handled = a != pd::ShapeAnswer::NotHandled;
    }
    if (handled) return children;
    children.clear();
  } else {
    const pd::ShapeAnswer a = pd::ConvexOverlap(ts, trigger.getWorldTransform(), os, other.getWorldTransform());
    if (a == pd::ShapeAnswer::Hit) children.push_back(0);
    if (a != pd::ShapeAnswer::NotHandled) return children;
  }
  // Anything else: Bullet's contact test.
  OverlapCallback cb(&other);
  world.contactPairTest(const_cast<btCollisionObject*>(&trigger), const_cast<btCollisionObject*>(&other), cb);
  return cb.children;
}

namespace {

// Maps one side of a manifold to its collider. The user index must be checked first, as it tells
// whether the user pointer is a ColliderSlot or a BodySlot.
ColliderSlot* SlotFor(const btCollisionObject* o, int index) {
  if (o->getUserIndex() == pd::kTagCollider) return static_cast<ColliderSlot*>(o->getUserPointer());
  if (o->getUserIndex() != pd::kTagBody) return nullptr;
  auto* b = static_cast<BodySlot*>(o->getUserPointer());
  if (index >= 0 && index < static_cast<int>(b->solids.size())) return b->solids[index];
  return b->solids.size() == 1 ? b->solids[0] : nullptr;
}

// Velocity at a point before the step's solver acted on it.
Vector3 PointVelocity(const btCollisionObject* o, const btVector3& p) {
  if (o->getUserIndex() != pd::kTagBody) return {};
  const auto* b = static_cast<const BodySlot*>(o->getUserPointer());
  // The velocity is the linear part plus spin cross the arm from the centre of mass. The
  // velocities were saved in SyncIn, before the collision response changed them; the centre is
  // where the step left it.
  const btVector3 com = b->body->getCenterOfMassPosition();
  return FromBt(b->preLinear + b->preAngular.cross(p - com));
}

}  // namespace

// Gathers the touching pairs in now and the details of those that were not touching last step in
// fresh. A pair that stays in contact raises nothing more until it has been missing from a step's
// set.
void PhysicsWorld::Impl::DetectContacts(std::vector<Event>& out) {
  std::vector<PairKey> now;
  std::vector<std::pair<PairKey, pd::ContactInfo>> fresh;
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // Only contacts with a dynamic body count.
    if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& cp = m->getContactPoint(j);
      if (cp.getDistance() > kTouching) continue;
      ColliderSlot* c0 = SlotFor(o0, cp.m_index0);
      ColliderSlot* c1 = SlotFor(o1, cp.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const PairKey key = pd::MakePair(c0->id, c1->id);
      now.push_back(key);
      // The pair still goes into now, which keeps it known as touching, but gathers no details.
      if (Contains(contacts, key)) continue;
      auto it = std::find_if(fresh.begin(), fresh.end(), [&](const auto& f) { return f.first == key; });
      if (it == fresh.end()) {
        fresh.push_back({key, {}});
        it = fresh.end() - 1;
        // a is the collider with the smaller id; normals point from b towards a.
        const bool swapped = c0->id != key.a;
        // Manifold order is independent of id order. If c0 has id 9 and c1 has id 4, the key's a
        // is 4, so a is the object o1 and the roles swap.
        const btCollisionObject* oa = swapped ? o1 : o0;
        const btCollisionObject* ob = swapped ? o0 : o1;
        const btVector3 p = (cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f;
        // Velocity of b as seen from a, taken at the pair's first touching point; further points
        // add just their position, normal and distance.
        it->second.relativeVelocity = PointVelocity(ob, p) - PointVelocity(oa, p);
      }
      const bool swapped = c0->id != key.a;
      // Bullet's normal points from the manifold's second object to its first, so it is negated
      // when the first object is b.
      const btVector3 normal = swapped ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
      const btVector3 p = (cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f;
      it->second.contacts.push_back({FromBt(p), FromBt(normal), static_cast<float>(cp.getDistance())});
    }
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  // Sorting by key makes the event order independent of the order in which the dispatcher keeps
  // its manifolds.
  std::sort(fresh.begin(), fresh.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [key, info] : fresh) {
    ColliderSlot* a = FindCollider(key.a);
    ColliderSlot* b = FindCollider(key.b);
    if (a && b) out.push_back(Event{EventKind::CollisionEnter, key, a->collider, b->collider, std::move(info), false});
  }
  contacts = std::move(now);
}

// --------------------------------------------------------------------------
// Notifications

std::vector<Ref<Behaviour>> PhysicsWorld::Impl::Receivers(const Collider& c) const {
  // The behaviours are collected before any hook runs, so hooks that add or remove components do
  // not disturb the loop in Deliver.
  std::vector<Ref<Behaviour>> out;
  auto collect = [&](const GameObject& o) {
    for (const auto& comp : o.components())
      if (auto* b = dynamic_cast<Behaviour*>(comp.get())) out.emplace_back(b);
  };
  collect(c.gameObject());
  // A collider on a child object also reports to its body's object. If both are the same object,
  // it is not collected twice.
  if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject()) collect(rb->gameObject());
  return out;
}

void PhysicsWorld::Impl::Dispatch(std::vector<Event> list) {
  if (list.empty()) return;
  // The queue is a member so that ExitsOnRemoval and ForgetCollider can cancel entries from within
  // a hook.
  events = std::move(list);
  dispatchIndex = 0;
  while (dispatchIndex < events.size()) {
    // The index moves on before delivery: while the event at index 2 is delivered it is already 3,
    // so cancelling covers just what is still waiting. The event is copied, so delivery does not
    // depend on the queue.
    const Event e = events[dispatchIndex++];
    if (!e.cancelled) Deliver(e);
  }
  events.clear();
  dispatchIndex = 0;
}

void PhysicsWorld::Impl::Deliver(const Event& e) {
  for (int side = 0; side < 2; ++side) {
    Collider* self = (side == 0 ? e.a : e.b).get();
    Collider* other = (side == 0 ? e.b : e.a).get();
    // Checked again for the second side, as the first side's hooks may have destroyed either
    // collider.
    if (!self || !other) return;  // destroyed meanwhile
    // A collider that has left the world hears nothing more.
    if (!self->isRegistered()) continue;
    const char* hook = e.kind == EventKind::TriggerEnter  ? "OnTriggerEnter"
                       : e.kind == EventKind::TriggerExit ? "OnTriggerExit"
                                                          : "OnCollisionEnter";
    Ref<Collider> otherRef(other);
    for (const Ref<Behaviour>& r : Receivers(*self)) {
      Behaviour* b = r.get();
      // An earlier hook in this loop may have destroyed this behaviour or the other collider.
      if (!b || !otherRef) continue;
      engine.Guard(b, hook, [&] {
        Collider& o = *otherRef;
        if (e.kind == EventKind::TriggerEnter) {
          b->OnTriggerEnter(o);
        } else if (e.kind == EventKind::TriggerExit) {
          b->OnTriggerExit(o);
        } else {
          // Built anew for each receiver, so flipping normals or a hook's own edits do not reach
          // the next one.
          Collision c;
          c.collider = &o;
          c.rigidbody = o.attachedRigidbody();
          c.gameObject = &o.gameObject();
          // Each side gets the other's velocity relative to itself. If a rests and b falls at (0,
          // -5, 0), a is told (0, -5, 0) and b is told (0, 5, 0). Normals are flipped likewise, to
          // point towards the receiver.
          c.relativeVelocity = side == 0 ? e.contact.relativeVelocity : -e.contact.relativeVelocity;
          c.contacts = e.contact.contacts;
          if (side == 1)
            for (ContactPoint& p : c.contacts) p.normal = -p.normal;
          b->OnCollisionEnter(c);
        }
      });
    }
  }
}

// Must run while the slot is still known, before ForgetCollider. Exits are delivered at once
// instead of queued, since the collider is about to leave.
void PhysicsWorld::Impl::ExitsOnRemoval(ColliderSlot& c) {
  const uint64_t id = c.id;
  std::vector<PairKey> gone;
  for (const PairKey& k : overlaps)
    if (k.a == id || k.b == id) gone.push_back(k);
  // Removed before any exit is delivered, so a hook that removes the other collider does not
  // report the same pair again.
  std::erase_if(overlaps, [id](const PairKey& k) { return k.a == id || k.b == id; });
  // Reports of this step not yet delivered: an enter that never reached its
  // receivers needs no exit (and its queued exit goes too).
  std::vector<PairKey> unheard;
  // A pass-through pair is queued as enter then exit, so one forward pass sees the cancelled enter
  // before its exit. If the enter was already delivered, the exit stays queued.
  for (size_t i = dispatchIndex; i < events.size(); ++i) {
    Event& e = events[i];
    if (e.cancelled || (e.pair.a != id && e.pair.b != id)) continue;
    if (e.kind == EventKind::TriggerEnter) {
      e.cancelled = true;
      unheard.push_back(e.pair);
    } else if (e.kind == EventKind::TriggerExit) {
      if (std::find(unheard.begin(), unheard.end(), e.pair) != unheard.end()) e.cancelled = true;
    } else {
      e.cancelled = true;
    }
  }
  for (const PairKey& k : gone) {
    if (std::find(unheard.begin(), unheard.end(), k) != unheard.end()) continue;
    // The leaving collider is taken from the argument; its partner is looked up and may have been
    // forgotten by a hook run earlier in this loop.
    ColliderSlot* a = k.a == id ? &c : FindCollider(k.a);
    ColliderSlot* b = k.b == id ? &c : FindCollider(k.b);
    if (!a || !b) continue;
    Deliver(Event{EventKind::TriggerExit, k, a->collider, b->collider, {}, false});
  }
}

}  // namespace engine
