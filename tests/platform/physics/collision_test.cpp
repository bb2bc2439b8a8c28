#include <functional>

#include "tests/platform/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Vector3;

TEST_F(PhysicsTest, LandingReportsOneCollisionEnterOnBothSides) {
  engine::GameObject* ground = Ground();
  Recorder* groundLog = ground->AddComponent<Recorder>();
  engine::GameObject* crate = Object("Crate", {0, 2, 0});
  crate->SetTag("Player");
  Box(crate, {1, 1, 1});
  engine::Rigidbody* rb = Body(crate);
  Recorder* crateLog = crate->AddComponent<Recorder>();
  engine.RunGameTime(2);  // lands and rests
  EXPECT_EQ(crateLog->calls, (std::vector<std::string>{"hit Ground"}));
  EXPECT_EQ(crateLog->bodies[0], nullptr);
  EXPECT_EQ(groundLog->calls, (std::vector<std::string>{"hit Crate"}));
  EXPECT_EQ(groundLog->tags[0], "Player");
  EXPECT_EQ(groundLog->bodies[0], rb);
}

class ContactProbe : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& c) override {
    normal = c.contacts.empty() ? Vector3{} : c.contacts[0].normal;
    relative = c.relativeVelocity;
  }
  Vector3 normal, relative;
};

TEST_F(PhysicsTest, CollisionCarriesContactNormalAndRelativeVelocity) {
  Ground();
  engine::GameObject* crate = Object("Crate", {0, 3, 0});
  Box(crate, {1, 1, 1});
  Body(crate);
  auto* probe = crate->AddComponent<ContactProbe>();
  engine.RunGameTime(2);
  EXPECT_NEAR(probe->normal.y, 1.0f, 1e-3f);  // from the ground up into the crate
  EXPECT_GT(probe->relative.y, 5.0f);         // the ground "rises" towards the falling crate
}

TEST_F(PhysicsTest, ShapesRestOnTheGroundAtTheirSize) {
  struct Case {
    const char* name;
    std::function<void(engine::GameObject*)> add;
    float restHeight;
  };
  const Case cases[] = {
      {"box",
       [](engine::GameObject* o) {
         o->AddComponent<engine::BoxCollider>()->SetSize({2, 0.6f, 2});
       },
       0.3f},
      {"sphere", [](engine::GameObject* o) { o->AddComponent<engine::SphereCollider>()->SetRadius(0.7f); }, 0.7f},
      {"capsule",
       [](engine::GameObject* o) {
         auto* c = o->AddComponent<engine::CapsuleCollider>();
         c->SetRadius(0.3f);
         c->SetHeight(2);
       },
       1.0f},
      {"cylinder",
       [](engine::GameObject* o) {
         auto* c = o->AddComponent<engine::CylinderCollider>();
         c->SetRadius(0.5f);
         c->SetHeight(1.6f);
       },
       0.8f},
      {"scaled box",
       [](engine::GameObject* o) {
         o->transform().SetLocalScale({1, 3, 1});
         o->AddComponent<engine::BoxCollider>();
       },
       1.5f},
  };
  Ground();
  float x = 0;
  for (const Case& c : cases) {
    // Dropped from just above its rest height: a hard landing makes a
    // cylinder rock, and whether it then falls over differs from one
    // processor's rounding to another's.
    engine::GameObject* o = Object(c.name, {x += 5, c.restHeight + 0.3f, 0});
    c.add(o);
    engine::Rigidbody* rb = Body(o, 5);
    rb->SetAngularDrag(0.9f);  // the capsule and the sphere should not roll away
    engine.RunGameTime(3);
    EXPECT_NEAR(o->transform().position().y, c.restHeight, 0.04f) << c.name;
  }
}

TEST_F(PhysicsTest, MeshColliderFromAVertexListIsSolidGround) {
  engine::GameObject* ramp = Object("Ramp", {0, 0, 0});
  auto* mesh = ramp->AddComponent<engine::MeshCollider>();
  // A quad 10 x 10 tilted up to 2 m at z = 10, as two triangles.
  mesh->SetVertices({{-5, 0, 0}, {5, 0, 0}, {5, 2, 10}, {-5, 2, 10}});
  mesh->SetTriangles({0, 2, 1, 0, 3, 2});
  engine::GameObject* crate = Object("Crate", {0, 3, 5});
  Box(crate, {1, 1, 1});
  Body(crate);
  engine.RunGameTime(0.8);
  // It lands on the slope around y = 1 (+ half its size), not through it.
  EXPECT_GT(crate->transform().position().y, 1.2f);
  EXPECT_LT(crate->transform().position().y, 2.0f);
}

TEST_F(PhysicsTest, RaycastHitsSolidsAndOnlyOptionallyTriggers) {
  Ground();
  Zone("Zone", {0, 2, 0}, {2, 2, 2});
  engine::RaycastHit hit;
  ASSERT_TRUE(world->Raycast({0, 10, 0}, {0, -1, 0}, 20, &hit));
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  EXPECT_NEAR(hit.distance, 10, 1e-4f);
  EXPECT_EQ(&hit.collider->gameObject(), engine.Find("Ground"));
  ASSERT_TRUE(world->Raycast({0, 10, 0}, {0, -1, 0}, 20, &hit, true));
  EXPECT_EQ(&hit.collider->gameObject(), engine.Find("Zone"));
  EXPECT_FALSE(world->Raycast({0, 10, 0}, {0, 1, 0}, 20, &hit));
}

TEST_F(PhysicsTest, RaycastMeetsATiltedFaceExactlyAndNamesTheBodysPartItHits) {
  engine::GameObject* ramp = Object("Ramp", {5, 0, 0});
  ramp->transform().SetRotation(engine::Quaternion::Euler({0, 0, 30}));
  Box(ramp, {2, 2, 2});
  engine::GameObject* cart = Object("Cart", {-5, 1, 0});
  Box(cart, {1, 1, 1});
  Body(cart, 1, false);
  engine::GameObject* mast = engine.CreateGameObject("Mast");
  mast->transform().SetParent(&cart->transform(), false);
  mast->transform().SetLocalPosition({0, 2, 0});
  Box(mast, {0.5f, 0.5f, 0.5f});
  engine.RunFrames(1);

  engine::RaycastHit hit;
  ASSERT_TRUE(world->Raycast({5, 10, 0}, {0, -1, 0}, 20, &hit));
  const engine::Vector3 up = ramp->transform().up();
  EXPECT_NEAR(hit.point.y, 1 / up.y, 1e-5f);  // the top face, 1 m from the centre along its normal
  EXPECT_NEAR(engine::Vector3::Dot(hit.normal, up), 1, 1e-5f);
  ASSERT_TRUE(world->Raycast({-5, 10, 0}, {0, -1, 0}, 20, &hit));
  EXPECT_EQ(&hit.collider->gameObject(), mast);
  EXPECT_NEAR(hit.point.y, 3.25f, 1e-5f);
  ASSERT_TRUE(world->Raycast({-5, 1, 3}, {0, 0, -1}, 20, &hit));
  EXPECT_EQ(&hit.collider->gameObject(), cart);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
}

// Static scenery is looked at only when its transform or one above it
// changes: each kind of change still reaches the world.
TEST_F(PhysicsTest, StaticColliderFollowsEveryChangeAboveIt) {
  engine::GameObject* base = Object("Base", {0, 0, 0});
  engine::GameObject* other = Object("Other", {100, 0, 0});
  engine::GameObject* post = Object("Post", {0, 0, 0});
  post->transform().SetParent(&base->transform(), false);
  Box(post, {1, 1, 1});
  engine.RunFrames(2);
  auto hitsPostAt = [&](engine::Vector3 at) {
    engine::RaycastHit hit;
    return world->Raycast(at + engine::Vector3{0, 5, 0}, {0, -1, 0}, 10, &hit) &&
           &hit.collider->gameObject() == post;
  };
  ASSERT_TRUE(hitsPostAt({0, 0, 0}));
  struct Case {
    const char* name;
    std::function<void()> change;
    engine::Vector3 expected;
  };
  const Case cases[] = {
      {"its own move", [&] { post->transform().SetLocalPosition({3, 0, 0}); }, {3, 0, 0}},
      {"the parent's move", [&] { base->transform().SetPosition({0, 0, 10}); }, {3, 0, 10}},
      {"a new parent", [&] { post->transform().SetParent(&other->transform(), false); }, {103, 0, 0}},
      {"the new parent's turn",
       [&] { other->transform().SetRotation(engine::Quaternion::Euler({0, 90, 0})); }, {100, 0, -3}},
      {"the old parent's move (none)", [&] { base->transform().SetPosition({0, 0, 50}); }, {100, 0, -3}},
      {"the parent's scale", [&] { other->transform().SetLocalScale({2, 2, 2}); }, {100, 0, -6}},
  };
  for (const Case& c : cases) {
    c.change();
    engine.RunFrames(2);
    EXPECT_TRUE(hitsPostAt(c.expected)) << c.name;
  }
  // Switched off and on again, it is watched afresh.
  post->SetActive(false);
  engine.RunFrames(2);
  EXPECT_FALSE(hitsPostAt({100, 0, -6}));
  post->SetActive(true);
  engine.RunFrames(2);
  other->transform().SetPosition({200, 0, 0});
  engine.RunFrames(2);
  EXPECT_TRUE(hitsPostAt({200, 0, -6}));
}

TEST_F(PhysicsTest, CollidersEnabledBeforeInstallingJoinTheWorld) {
  testing_support::LogCapture more(engine.log());
  engine::Engine late(testing_support::TestOptions());
  engine::RegisterPhysicsTypes(late.classDb());
  engine::GameObject* crate = late.CreateGameObject("Crate");
  crate->transform().SetPosition({0, 5, 0});
  crate->AddComponent<engine::BoxCollider>();
  crate->AddComponent<engine::Rigidbody>();
  engine::InstallPhysics(late);
  late.RunGameTime(0.5);
  EXPECT_LT(crate->transform().position().y, 4.0f);
}

}  // namespace
}  // namespace physics_test
