#include "platform/physics/exact_shapes.h"

#include <cmath>
#include <limits>

namespace engine::physics_detail {

namespace {

bool IsBox(const btCollisionShape& s) { return s.getShapeType() == BOX_SHAPE_PROXYTYPE; }
bool IsSphere(const btCollisionShape& s) { return s.getShapeType() == SPHERE_SHAPE_PROXYTYPE; }
bool IsSimple(const btCollisionShape& s) { return IsBox(s) || IsSphere(s); }

btVector3 HalfExtents(const btCollisionShape& s) {
  return static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
}
btScalar Radius(const btCollisionShape& s) { return static_cast<const btSphereShape&>(s).getRadius(); }

// Slab test in the box's frame: o + t*d for t in [0, limit).
bool RayBox(const btVector3& half, const btVector3& o, const btVector3& d, btScalar limit, btScalar& t,
            btVector3& normal) {
  btScalar enter = -std::numeric_limits<btScalar>::infinity();
  btScalar leave = std::numeric_limits<btScalar>::infinity();
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (std::fabs(o[i]) > half[i]) return false;  // parallel to this slab and outside it
      continue;
    }
    const btScalar inv = btScalar(1) / d[i];
    btScalar t1 = (-half[i] - o[i]) * inv;
    btScalar t2 = (half[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      axis = i;
      sign = d[i] > 0 ? btScalar(-1) : btScalar(1);
    }
    leave = std::min(leave, t2);
  }
  // Misses, starts inside (or the box lies behind), or is not nearer.
  if (axis < 0 || enter > leave || enter < 0 || enter >= limit) return false;
  t = enter;
  normal.setZero();
  normal[axis] = sign;
  return true;
}

bool RaySphere(btScalar r, const btVector3& o, const btVector3& d, btScalar limit, btScalar& t, btVector3& normal) {
  const btScalar a = d.length2();
  const btScalar c = o.length2() - r * r;
  if (a <= 0 || c < 0) return false;  // no direction, or starts inside
  const btScalar b = o.dot(d);
  const btScalar disc = b * b - a * c;
  if (b >= 0 || disc < 0) return false;  // moving away, or passes by
  const btScalar enter = (-b - std::sqrt(disc)) / a;
  if (enter < 0 || enter >= limit) return false;
  t = enter;
  normal = (o + d * enter) / r;
  return true;
}

ShapeAnswer RaySimple(const btCollisionShape& shape, const btTransform& where, const btVector3& from,
                      const btVector3& to, int child, SegmentHit& hit) {
  const btMatrix3x3& basis = where.getBasis();
  const btVector3 o = basis.transpose() * (from - where.getOrigin());
  const btVector3 d = basis.transpose() * (to - from);
  btScalar t = 0;
  btVector3 n;
  const bool found = IsBox(shape) ? RayBox(HalfExtents(shape), o, d, hit.fraction, t, n)
                                  : RaySphere(Radius(shape), o, d, hit.fraction, t, n);
  if (!found) return ShapeAnswer::Miss;
  hit.fraction = t;
  hit.normal = (basis * n).normalized();
  hit.child = child;
  return ShapeAnswer::Hit;
}

// Separating-axis test of two boxes; touching counts as apart.
bool BoxesOverlap(const btVector3& ha, const btTransform& a, const btVector3& hb, const btTransform& b) {
  const btMatrix3x3& A = a.getBasis();
  const btMatrix3x3& B = b.getBasis();
  btScalar R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = A.getColumn(i).dot(B.getColumn(j));
      AbsR[i][j] = std::fabs(R[i][j]);
    }
  const btVector3 d = b.getOrigin() - a.getOrigin();
  const btScalar T[3] = {d.dot(A.getColumn(0)), d.dot(A.getColumn(1)), d.dot(A.getColumn(2))};
  for (int i = 0; i < 3; ++i) {
    const btScalar rb = hb[0] * AbsR[i][0] + hb[1] * AbsR[i][1] + hb[2] * AbsR[i][2];
    if (std::fabs(T[i]) >= ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = ha[0] * AbsR[0][j] + ha[1] * AbsR[1][j] + ha[2] * AbsR[2][j];
    const btScalar t = T[0] * R[0][j] + T[1] * R[1][j] + T[2] * R[2][j];
    if (std::fabs(t) >= ra + hb[j]) return false;
  }
  // Edge-by-edge axes. A tiny slack keeps near-parallel edges, whose axis
  // has almost no length, from reporting a false separation.
  constexpr btScalar kSlack = btScalar(1e-6);
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = ha[i1] * (AbsR[i2][j] + kSlack) + ha[i2] * (AbsR[i1][j] + kSlack);
      const btScalar rb = hb[j1] * (AbsR[i][j2] + kSlack) + hb[j2] * (AbsR[i][j1] + kSlack);
      const btScalar t = T[i2] * R[i1][j] - T[i1] * R[i2][j];
      if (std::fabs(t) >= ra + rb) return false;
    }
  }
  return true;
}

bool BoxSphereOverlap(const btVector3& half, const btTransform& box, btScalar r, const btVector3& center) {
  const btVector3 p = box.invXform(center);
  btScalar dist2 = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar out = std::fabs(p[i]) - half[i];
    if (out > 0) dist2 += out * out;
  }
  return dist2 < r * r;
}

}  // namespace

ShapeAnswer RayShape(const btCollisionShape& shape, const btTransform& where, const btVector3& from,
                     const btVector3& to, SegmentHit& hit) {
  if (IsSimple(shape)) return RaySimple(shape, where, from, to, -1, hit);
  if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return ShapeAnswer::NotHandled;
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  const int n = compound.getNumChildShapes();
  for (int i = 0; i < n; ++i)
    if (!IsSimple(*compound.getChildShape(i))) return ShapeAnswer::NotHandled;
  ShapeAnswer answer = ShapeAnswer::Miss;
  for (int i = 0; i < n; ++i)
    if (RaySimple(*compound.getChildShape(i), where * compound.getChildTransform(i), from, to, i, hit) ==
        ShapeAnswer::Hit)
      answer = ShapeAnswer::Hit;
  return answer;
}

bool RayObject(const btCollisionObject& object, const btVector3& from, const btVector3& to, SegmentHit& hit) {
  const ShapeAnswer a = RayShape(*object.getCollisionShape(), object.getWorldTransform(), from, to, hit);
  if (a != ShapeAnswer::NotHandled) return a == ShapeAnswer::Hit;
  struct Closest : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    int child = -1;
  } cb(from, to);
  cb.m_closestHitFraction = hit.fraction;
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), const_cast<btCollisionObject*>(&object),
                                  object.getCollisionShape(), object.getWorldTransform(), cb);
  if (!cb.hasHit() || cb.m_closestHitFraction >= hit.fraction) return false;
  hit.fraction = cb.m_closestHitFraction;
  hit.normal = cb.m_hitNormalWorld.normalized();
  hit.child = cb.child;
  return true;
}

ShapeAnswer ConvexOverlap(const btCollisionShape& a, const btTransform& aAt, const btCollisionShape& b,
                          const btTransform& bAt) {
  if (!IsSimple(a) || !IsSimple(b)) return ShapeAnswer::NotHandled;
  bool inside = false;
  if (IsBox(a) && IsBox(b))
    inside = BoxesOverlap(HalfExtents(a), aAt, HalfExtents(b), bAt);
  else if (IsBox(a))
    inside = BoxSphereOverlap(HalfExtents(a), aAt, Radius(b), bAt.getOrigin());
  else if (IsBox(b))
    inside = BoxSphereOverlap(HalfExtents(b), bAt, Radius(a), aAt.getOrigin());
  else {
    const btScalar r = Radius(a) + Radius(b);
    inside = (aAt.getOrigin() - bAt.getOrigin()).length2() < r * r;
  }
  return inside ? ShapeAnswer::Hit : ShapeAnswer::Miss;
}

}  // namespace engine::physics_detail
