#include "platform/physics/nearby_solids.h"

#include <algorithm>

#include "platform/physics/bullet_bridge.h"

namespace engine::physics_detail {

namespace {

struct GatherCallback : btBroadphaseAabbCallback {
  GatherCallback(std::vector<NearbySolids::Entry>& out, const btCollisionObject* skip) : found(out), ignore(skip) {}
  bool process(const btBroadphaseProxy* proxy) override {
    // Solids that take part in queries; triggers and bodies without contact response do not.
    if (!(proxy->m_collisionFilterGroup & kAllSolid) || !(proxy->m_collisionFilterMask & kQuery)) return true;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o != ignore && o->hasContactResponse()) found.push_back({o, proxy->m_aabbMin, proxy->m_aabbMax});
    return true;
  }
  std::vector<NearbySolids::Entry>& found;
  const btCollisionObject* ignore;
};

// Whether the segment from + t*d, t in [0, limit), meets the box [lo, hi].
bool SegmentMeetsBox(const btVector3& from, const btVector3& d, btScalar limit, const btVector3& lo,
                     const btVector3& hi) {
  btScalar enter = 0, leave = limit;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) {
      if (from[i] < lo[i] || from[i] > hi[i]) return false;
      continue;
    }
    const btScalar inv = btScalar(1) / d[i];
    btScalar t1 = (lo[i] - from[i]) * inv, t2 = (hi[i] - from[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

bool NearbySolids::Covers(const btVector3& lo, const btVector3& hi) const {
  return gathered_ && lo.x() >= lo_.x() && lo.y() >= lo_.y() && lo.z() >= lo_.z() && hi.x() <= hi_.x() &&
         hi.y() <= hi_.y() && hi.z() <= hi_.z();
}

void NearbySolids::Gather(btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                          const btCollisionObject* ignore) {
  entries_.clear();
  GatherCallback cb(entries_, ignore);
  world.getBroadphase()->aabbTest(lo, hi, cb);
  lo_ = lo;
  hi_ = hi;
  gathered_ = true;
}

const btCollisionObject* NearbySolids::Cast(const btVector3& from, const btVector3& to, SegmentHit& hit) const {
  const btCollisionObject* nearest = nullptr;
  const btVector3 d = to - from;
  for (const Entry& e : entries_) {
    if (!SegmentMeetsBox(from, d, hit.fraction, e.lo, e.hi)) continue;
    if (RayObject(*e.object, from, to, hit)) nearest = e.object;
  }
  return nearest;
}

}  // namespace engine::physics_detail
