// Ray casts against solid geometry for a few short rays close together (a
// vehicle's wheels): the solids around them are gathered from the
// broadphase once, then each ray is tested exactly against those only.
// Bullet headers: include from .cpp files of physics and vehicles only.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/exact_shapes.h"

namespace engine::physics_detail {

class NearbySolids {
 public:
  // Forgets what was gathered (the world may have moved since).
  void Clear() { gathered_ = false; }
  // Whether the box [lo, hi] lies within what was gathered.
  bool Covers(const btVector3& lo, const btVector3& hi) const;
  // Gathers the solids (objects with contact response, triggers excluded)
  // whose bounds meet the box [lo, hi], except `ignore`.
  void Gather(btCollisionWorld& world, const btVector3& lo, const btVector3& hi, const btCollisionObject* ignore);
  // The closest gathered solid the segment enters, or null. The segment
  // must lie within the gathered box (see Covers).
  const btCollisionObject* Cast(const btVector3& from, const btVector3& to, SegmentHit& hit) const;

  struct Entry {
    const btCollisionObject* object;
    btVector3 lo, hi;  // its broadphase bounds
  };

 private:
  std::vector<Entry> entries_;
  btVector3 lo_{0, 0, 0}, hi_{0, 0, 0};
  bool gathered_ = false;
};

}  // namespace engine::physics_detail
