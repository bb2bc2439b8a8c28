// The exact ray and overlap tests on random boxes and spheres, checked by
// sampling and beside Bullet's own answers, and the nearby-solids ray cast
// the wheels use.
#include "platform/physics/exact_shapes.h"

#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/physics/bullet_bridge.h"
#include "platform/physics/nearby_solids.h"

namespace {

namespace pd = engine::physics_detail;

struct Rng {
  std::mt19937 gen{12345};
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); }
  btVector3 Point(float r) { return {Uniform(-r, r), Uniform(-r, r), Uniform(-r, r)}; }
  btQuaternion Rotation() {
    btQuaternion q(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
    return q.length2() < 1e-4f ? btQuaternion::getIdentity() : q.normalized();
  }
};

// Bullet's closest hit of a segment against one object, as its world ray test gives it.
bool BulletRay(btCollisionObject& o, const btVector3& from, const btVector3& to, pd::SegmentHit& hit) {
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), &o, o.getCollisionShape(),
                                  o.getWorldTransform(), cb);
  if (!cb.hasHit()) return false;
  hit.fraction = cb.m_closestHitFraction;
  hit.normal = cb.m_hitNormalWorld.normalized();
  return true;
}

// How far a point lies outside the box (negative: inside, by the distance to its surface).
float BoxDistance(const btVector3& half, const btTransform& at, const btVector3& p) {
  const btVector3 l = at.invXform(p);
  const btVector3 q(std::fabs(l.x()) - half.x(), std::fabs(l.y()) - half.y(), std::fabs(l.z()) - half.z());
  const btVector3 out(std::max(q.x(), 0.0f), std::max(q.y(), 0.0f), std::max(q.z(), 0.0f));
  return out.length() + std::min(std::max(q.x(), std::max(q.y(), q.z())), 0.0f);
}

TEST(ExactShapes, RaysEnterBoxesAndSpheresWhereTheSegmentFirstReachesThem) {
  Rng rng;
  int hits = 0, compared = 0;
  for (int i = 0; i < 3000; ++i) {
    const bool sphere = i % 4 == 3;
    const btVector3 half(rng.Uniform(0.2f, 5), rng.Uniform(0.2f, 5), rng.Uniform(0.2f, 5));
    std::unique_ptr<btCollisionShape> shape;
    if (sphere)
      shape = std::make_unique<btSphereShape>(half.x());
    else
      shape = std::make_unique<btBoxShape>(half);
    btCollisionObject object;
    object.setCollisionShape(shape.get());
    const btTransform place(rng.Rotation(), rng.Point(2));
    object.setWorldTransform(place);
    const btVector3 from = rng.Point(9), to = rng.Point(9);
    auto distance = [&](const btVector3& p) {
      return sphere ? (p - place.getOrigin()).length() - half.x() : BoxDistance(half, place, p);
    };
    // The deepest the segment gets into the shape up to `fraction`, by sampling.
    auto deepest = [&](float fraction) {
      float d = 1e9f;
      for (int k = 0; k < 2000; ++k) d = std::min(d, distance(from.lerp(to, fraction * k / 2000.0f)));
      return d;
    };

    pd::SegmentHit exact;
    const pd::ShapeAnswer a = pd::RayShape(*shape, place, from, to, exact);
    ASSERT_NE(a, pd::ShapeAnswer::NotHandled);
    if (a == pd::ShapeAnswer::Hit) {
      ++hits;
      // On the surface, not inside before it, the normal facing the ray.
      EXPECT_NEAR(distance(from.lerp(to, exact.fraction)), 0, 1e-3f) << "case " << i;
      EXPECT_GT(deepest(exact.fraction), -1e-3f) << "case " << i;
      EXPECT_LT(exact.normal.dot(to - from), 0) << "case " << i;
      EXPECT_NEAR(exact.normal.length(), 1, 1e-4f) << "case " << i;
    } else if (distance(from) > 0) {
      EXPECT_GT(deepest(1), -1e-3f) << "case " << i << ": a miss that goes in";
    }
    // Bullet's iterative answer, where both hit: about a centimetre off along the normal.
    pd::SegmentHit bullet;
    if (a == pd::ShapeAnswer::Hit && BulletRay(object, from, to, bullet)) {
      ++compared;
      const float along = (exact.fraction - bullet.fraction) * exact.normal.dot(to - from);
      EXPECT_LT(std::fabs(along), 0.011f) << "case " << i;
    }
  }
  EXPECT_GT(hits, 400);
  EXPECT_GT(compared, 400);
}

TEST(ExactShapes, RayCases) {
  const btBoxShape box(btVector3(1, 0.5f, 2));
  const btTransform level = btTransform::getIdentity();
  struct Case {
    const char* name;
    btVector3 from, to;
    bool hit;
    float fraction;
    btVector3 normal;
  };
  const Case cases[] = {
      {"straight down onto the top", {0, 2, 0}, {0, -2, 0}, true, 0.375f, {0, 1, 0}},
      {"from the side", {-3, 0, 1}, {3, 0, 1}, true, 2.0f / 6, {-1, 0, 0}},
      {"stops short", {0, 2, 0}, {0, 1, 0}, false, 1, {}},
      {"passes beside", {1.5f, 2, 0}, {1.5f, -2, 0}, false, 1, {}},
      {"parallel to a face, outside", {-3, 0.6f, 0}, {3, 0.6f, 0}, false, 1, {}},
      {"starts inside", {0, 0, 0}, {0, -2, 0}, false, 1, {}},
      {"points away", {0, 2, 0}, {0, 4, 0}, false, 1, {}},
  };
  for (const Case& c : cases) {
    pd::SegmentHit hit;
    const pd::ShapeAnswer a = pd::RayShape(box, level, c.from, c.to, hit);
    EXPECT_EQ(a == pd::ShapeAnswer::Hit, c.hit) << c.name;
    if (!c.hit) continue;
    EXPECT_NEAR(hit.fraction, c.fraction, 1e-6f) << c.name;
    EXPECT_NEAR((hit.normal - c.normal).length(), 0, 1e-6f) << c.name;
  }
  // Only nearer hits replace what was found.
  pd::SegmentHit nearer;
  nearer.fraction = 0.2f;
  EXPECT_EQ(pd::RayShape(box, level, {0, 2, 0}, {0, -2, 0}, nearer), pd::ShapeAnswer::Miss);
  EXPECT_EQ(nearer.fraction, 0.2f);

  // A compound names the child it hits; a cylinder is left to Bullet.
  btCompoundShape compound;
  btBoxShape small(btVector3(0.5f, 0.5f, 0.5f));
  btSphereShape ball(0.5f);
  compound.addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0, 0}), &small);
  compound.addChildShape(btTransform(btQuaternion::getIdentity(), {0, 3, 0}), &ball);
  pd::SegmentHit top;
  ASSERT_EQ(pd::RayShape(compound, level, {0, 10, 0}, {0, -10, 0}, top), pd::ShapeAnswer::Hit);
  EXPECT_EQ(top.child, 1);
  EXPECT_NEAR(top.fraction * 20, 6.5f, 1e-5f);
  btCylinderShape cylinder(btVector3(1, 1, 1));
  pd::SegmentHit untouched;
  EXPECT_EQ(pd::RayShape(cylinder, level, {0, 2, 0}, {0, -2, 0}, untouched), pd::ShapeAnswer::NotHandled);
  compound.addChildShape(level, &cylinder);
  EXPECT_EQ(pd::RayShape(compound, level, {0, 10, 0}, {0, -10, 0}, untouched), pd::ShapeAnswer::NotHandled);
  EXPECT_EQ(untouched.fraction, 1);
}

// Bullet's signed distance between two convex objects, when within `range`.
bool BulletDistance(btCollisionWorld& world, btCollisionObject& a, btCollisionObject& b, float range, float& out) {
  struct Closest : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      distance = std::min(distance, static_cast<float>(cp.getDistance()));
      found = true;
      return 0;
    }
    float distance = 1e9f;
    bool found = false;
  } cb;
  cb.m_closestDistanceThreshold = range;
  world.contactPairTest(&a, &b, cb);
  out = cb.distance;
  return cb.found;
}

TEST(ExactShapes, OverlapsAgreeWithBulletAwayFromRoundedEdges) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  Rng rng;
  int inside = 0, apart = 0;
  for (int i = 0; i < 3000; ++i) {
    std::unique_ptr<btCollisionShape> shapes[2];
    btCollisionObject objects[2];
    for (int k = 0; k < 2; ++k) {
      if ((i + k) % 3 == 0)
        shapes[k] = std::make_unique<btSphereShape>(rng.Uniform(0.2f, 2));
      else
        shapes[k] =
            std::make_unique<btBoxShape>(btVector3(rng.Uniform(0.2f, 3), rng.Uniform(0.2f, 3), rng.Uniform(0.2f, 3)));
      objects[k].setCollisionShape(shapes[k].get());
      objects[k].setWorldTransform(btTransform(rng.Rotation(), rng.Point(3.5f)));
    }
    const pd::ShapeAnswer a =
        pd::ConvexOverlap(*shapes[0], objects[0].getWorldTransform(), *shapes[1], objects[1].getWorldTransform());
    ASSERT_NE(a, pd::ShapeAnswer::NotHandled);
    float distance = 0;
    const bool near = BulletDistance(world, objects[0], objects[1], 0.2f, distance);
    // Bullet rounds box edges and corners by its margin (4 cm), so near them
    // its boxes are up to 3 cm smaller: there the answers may differ.
    if (near && distance < -0.05f) {
      EXPECT_EQ(a, pd::ShapeAnswer::Hit) << "case " << i << ", Bullet distance " << distance;
      ++inside;
    } else if (!near || distance > 0.03f) {
      EXPECT_EQ(a, pd::ShapeAnswer::Miss) << "case " << i << ", Bullet distance " << distance;
      ++apart;
    }
  }
  EXPECT_GT(inside, 500);
  EXPECT_GT(apart, 500);
}

TEST(ExactShapes, OverlapCases) {
  const btBoxShape unit(btVector3(0.5f, 0.5f, 0.5f));
  const btSphereShape ball(0.5f);
  const btCylinderShape cylinder(btVector3(0.5f, 0.5f, 0.5f));
  auto at = [](btVector3 p, btQuaternion q = btQuaternion::getIdentity()) { return btTransform(q, p); };
  const btQuaternion turned(btVector3(0, 1, 0), SIMD_PI / 4);
  struct Case {
    const char* name;
    const btCollisionShape& a;
    btTransform aAt;
    const btCollisionShape& b;
    btTransform bAt;
    pd::ShapeAnswer expected;
  };
  const Case cases[] = {
      {"boxes apart", unit, at({0, 0, 0}), unit, at({1.01f, 0, 0}), pd::ShapeAnswer::Miss},
      {"boxes face to face", unit, at({0, 0, 0}), unit, at({1, 0, 0}), pd::ShapeAnswer::Miss},
      {"boxes sunk 1 cm", unit, at({0, 0, 0}), unit, at({0.99f, 0, 0}), pd::ShapeAnswer::Hit},
      {"turned box, corner short of the face", unit, at({0, 0, 0}), unit, at({1.21f, 0, 0}, turned),
       pd::ShapeAnswer::Miss},
      {"turned box, corner through the face", unit, at({0, 0, 0}), unit, at({1.2f, 0, 0}, turned),
       pd::ShapeAnswer::Hit},
      {"edge past edge", unit, at({0, 0, 0}), unit, at({0.99f, 0.99f, 0}), pd::ShapeAnswer::Hit},
      {"sphere off a box corner", unit, at({0, 0, 0}), ball, at({0.86f, 0.86f, 0}), pd::ShapeAnswer::Miss},
      {"sphere into a box face", ball, at({0, 0.99f, 0}), unit, at({0, 0, 0}), pd::ShapeAnswer::Hit},
      {"spheres touching", ball, at({0, 0, 0}), ball, at({1, 0, 0}), pd::ShapeAnswer::Miss},
      {"spheres overlapping", ball, at({0, 0, 0}), ball, at({0.9f, 0, 0}), pd::ShapeAnswer::Hit},
      {"a cylinder is left to Bullet", unit, at({0, 0, 0}), cylinder, at({0, 0, 0}), pd::ShapeAnswer::NotHandled},
  };
  for (const Case& c : cases) EXPECT_EQ(pd::ConvexOverlap(c.a, c.aAt, c.b, c.bAt), c.expected) << c.name;
}

TEST(ExactShapes, NearbySolidsSkipTriggersBodiesWithoutContactAndTheCaster) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  auto place = [&](btCollisionShape& shape, btVector3 p, int group, int flags = 0) {
    auto body = std::make_unique<btRigidBody>(0, nullptr, &shape);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
    body->setCollisionFlags(body->getCollisionFlags() | flags);
    world.addRigidBody(body.get(), group, pd::MaskFor(group));
    return body;
  };
  btBoxShape slab(btVector3(10, 0.5f, 10)), block(btVector3(0.5f, 0.5f, 0.5f));
  btCylinderShape post(btVector3(0.3f, 1, 0.3f));
  auto ground = place(slab, {0, -0.5f, 0}, pd::kStaticSolid);
  auto self = place(block, {0, 3, 0}, pd::kDynamicSolid);
  auto ghost = place(block, {0, 1, 0}, pd::kStaticTrigger, btCollisionObject::CF_NO_CONTACT_RESPONSE);
  auto hollow = place(block, {0, 2, 0}, pd::kDynamicSolid, btCollisionObject::CF_NO_CONTACT_RESPONSE);
  auto pole = place(post, {3, 1, 0}, pd::kStaticSolid);
  world.updateAabbs();

  pd::NearbySolids nearby;
  const btVector3 lo(-1, -1, -1), hi(4, 4, 1);
  EXPECT_FALSE(nearby.Covers(lo, hi));
  nearby.Gather(world, lo, hi, self.get());
  EXPECT_TRUE(nearby.Covers({0, 0, 0}, {1, 1, 0}));
  EXPECT_FALSE(nearby.Covers({0, 0, 0}, {5, 1, 0}));
  pd::SegmentHit hit;
  EXPECT_EQ(nearby.Cast({0, 3.5f, 0}, {0, -0.5f, 0}, hit), ground.get());
  EXPECT_NEAR(hit.fraction * 4, 3.5f, 1e-5f);
  EXPECT_NEAR(hit.normal.y(), 1, 1e-6f);
  // The cylinder goes through Bullet's own test.
  pd::SegmentHit side;
  EXPECT_EQ(nearby.Cast({1, 1, 0}, {3.5f, 1, 0}, side), pole.get());
  EXPECT_NEAR(side.fraction * 2.5f, 1.7f, 0.02f);
  nearby.Clear();
  EXPECT_FALSE(nearby.Covers({0, 0, 0}, {1, 1, 0}));
  for (btRigidBody* b : {ground.get(), self.get(), ghost.get(), hollow.get(), pole.get()}) world.removeRigidBody(b);
}

}  // namespace
