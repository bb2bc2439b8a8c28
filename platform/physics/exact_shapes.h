// Closed-form ray and overlap tests for the shapes the game's levels are
// made of (boxes and spheres, alone or as compound children). Bullet answers
// the same questions iteratively (GJK, convex casts), which is both slower
// and off by up to a centimetre at a box face; these are exact.
//
// A box is the solid of its full half extents (margin included), a sphere
// that of its radius: the shapes Bullet's own ray tests approximate.
// Other shapes are "not handled" and Bullet is asked instead.
// Bullet headers: include from .cpp files of physics and vehicles only.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// A hit along the segment from..to.
struct SegmentHit {
  btScalar fraction = 1;      // 0..1 of the segment
  btVector3 normal{0, 0, 0};  // unit, world, against the segment
  int child = -1;             // compound child hit; -1 for a plain shape
};

enum class ShapeAnswer { Miss, Hit, NotHandled };

// The first point where the segment enters the shape placed at `where`,
// nearer than `hit.fraction` (which it then replaces). A segment that starts
// inside a shape does not hit it, as with Bullet's convex ray tests.
ShapeAnswer RayShape(const btCollisionShape& shape, const btTransform& where, const btVector3& from,
                     const btVector3& to, SegmentHit& hit);

// The same for a collision object's shape where the object is; shapes not
// handled here get Bullet's own ray test.
bool RayObject(const btCollisionObject& object, const btVector3& from, const btVector3& to, SegmentHit& hit);

// Whether the convex shape `a` (at `aAt`) and `b` (at `bAt`) interpenetrate
// (touching faces do not). Hit or Miss; NotHandled for other shapes.
ShapeAnswer ConvexOverlap(const btCollisionShape& a, const btTransform& aAt, const btCollisionShape& b,
                          const btTransform& bAt);

}  // namespace engine::physics_detail
