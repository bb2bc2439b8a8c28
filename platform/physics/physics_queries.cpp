// Ray casts and overlap queries.
#include <algorithm>

#include "platform/physics/physics_internal.h"

namespace engine {

using physics_detail::ColliderSlot;
using physics_detail::FromBt;
using physics_detail::ToBt;
namespace pd = physics_detail;

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, int mask) : ClosestRayResultCallback(from, to) {
    m_collisionFilterGroup = pd::kQuery;
    m_collisionFilterMask = mask;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  int child = -1;
};

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit, bool hitTriggers) {
  Impl& w = *impl_;
  w.Prepare();
  const Vector3 dir = direction.normalized();
  if (dir.sqrMagnitude() == 0 || maxDistance <= 0) return false;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  RayCallback cb(from, to, hitTriggers ? pd::kAllSolid | pd::kAllTrigger : pd::kAllSolid);
  w.world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  if (hit) {
    hit->point = FromBt(cb.m_hitPointWorld);
    hit->normal = FromBt(cb.m_hitNormalWorld.normalized());
    hit->distance = static_cast<float>(cb.m_closestHitFraction) * maxDistance;
    hit->collider = nullptr;
    const btCollisionObject* o = cb.m_collisionObject;
    if (o->getUserIndex() == pd::kTagCollider) {
      hit->collider = static_cast<ColliderSlot*>(o->getUserPointer())->collider;
    } else if (o->getUserIndex() == pd::kTagBody) {
      const auto& solids = static_cast<pd::BodySlot*>(o->getUserPointer())->solids;
      if (cb.child >= 0 && cb.child < static_cast<int>(solids.size()))
        hit->collider = solids[cb.child]->collider;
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
