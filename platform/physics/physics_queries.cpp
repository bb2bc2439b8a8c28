// Ray casts and overlap queries. Rays meet boxes and spheres exactly, as
// the wheels' rays do (exact_shapes.h).
#include <algorithm>

#include "platform/physics/exact_shapes.h"
#include "platform/physics/physics_internal.h"

namespace engine {

using physics_detail::ColliderSlot;
using physics_detail::FromBt;
using physics_detail::ToBt;
namespace pd = physics_detail;

namespace {

// The closest object along a ray among those whose bounds it crosses,
// each tested exactly (boxes, spheres) or by Bullet's own test.
struct ClosestRay : btBroadphaseRayCallback {
  ClosestRay(const btVector3& from, const btVector3& to, int mask) : from_(from), to_(to), mask_(mask) {
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (hit.fraction == 0) return false;
    if (!(proxy->m_collisionFilterGroup & mask_) || !(proxy->m_collisionFilterMask & pd::kQuery)) return true;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (pd::RayObject(*o, from_, to_, hit)) nearest = o;
    return true;
  }
  pd::SegmentHit hit;
  const btCollisionObject* nearest = nullptr;

 private:
  btVector3 from_, to_;
  int mask_;
};

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit, bool hitTriggers) {
  Impl& w = *impl_;
  w.Prepare();
  const Vector3 dir = direction.normalized();
  if (dir.sqrMagnitude() == 0 || maxDistance <= 0) return false;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  ClosestRay cb(from, to, hitTriggers ? pd::kAllSolid | pd::kAllTrigger : pd::kAllSolid);
  w.world.getBroadphase()->rayTest(from, to, cb);
  const btCollisionObject* o = cb.nearest;
  if (!o) return false;
  if (hit) {
    hit->point = FromBt(from.lerp(to, cb.hit.fraction));
    hit->normal = FromBt(cb.hit.normal);
    hit->distance = static_cast<float>(cb.hit.fraction) * maxDistance;
    hit->collider = nullptr;
    if (o->getUserIndex() == pd::kTagCollider) {
      hit->collider = static_cast<ColliderSlot*>(o->getUserPointer())->collider;
    } else if (o->getUserIndex() == pd::kTagBody) {
      const auto& solids = static_cast<pd::BodySlot*>(o->getUserPointer())->solids;
      if (cb.hit.child >= 0 && cb.hit.child < static_cast<int>(solids.size()))
        hit->collider = solids[cb.hit.child]->collider;
      else if (solids.size() == 1)
        hit->collider = solids[0]->collider;
    }
  }
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapsOf(const Collider& trigger) const {
  std::vector<Collider*> out;
  const ColliderSlot* t = trigger.slot();
  if (!t) return out;
  for (const auto& k : impl_->overlaps) {
    if (k.a != t->id && k.b != t->id) continue;
    if (ColliderSlot* o = impl_->FindCollider(k.a == t->id ? k.b : k.a)) out.push_back(o->collider);
  }
  return out;
}

}  // namespace engine
