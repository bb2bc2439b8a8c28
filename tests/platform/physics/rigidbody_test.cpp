#include "tests/platform/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Vector3;

TEST_F(PhysicsTest, DynamicBodyFallsAndComesToRestOnTheGround) {
  Ground();
  engine::GameObject* crate = Object("Crate", {0, 5, 0});
  Box(crate, {1, 1, 1});
  engine::Rigidbody* rb = Body(crate);

  engine.RunGameTime(0.5);
  // Free fall: 5 - g t^2 / 2 at t = 0.5 (to within a step's worth).
  EXPECT_NEAR(crate->transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.15f);
  EXPECT_LT(rb->velocity().y, -4.0f);

  engine.RunGameTime(3);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, KinematicBodyDoesNotMoveUnderGravityOrWhenHit) {
  engine::GameObject* plate = Object("Plate", {0, 2, 0});
  Box(plate, {4, 0.2f, 4});
  engine::Rigidbody* kin = Body(plate, 50);
  kin->SetIsKinematic(true);
  engine::GameObject* crate = Object("Crate", {0, 4, 0});
  Box(crate, {1, 1, 1});
  Body(crate, 20);

  engine.RunGameTime(3);
  EXPECT_EQ(plate->transform().position(), (Vector3{0, 2, 0}));
  EXPECT_EQ(plate->transform().rotation(), engine::Quaternion::identity());
  EXPECT_NEAR(crate->transform().position().y, 2.6f, 0.03f);  // resting on the plate
}

TEST_F(PhysicsTest, FreezingAndReleasingABodyLikeTheFinishZones) {
  engine::GameObject* car = Object("Car", {0, 10, 0});
  Box(car, {1, 1, 1});
  engine::Rigidbody* rb = Body(car);
  engine.RunGameTime(0.5);
  const Vector3 frozenAt = car->transform().position();
  rb->SetUseGravity(false);
  rb->SetIsKinematic(true);
  EXPECT_EQ(rb->velocity(), Vector3::zero());
  engine.RunGameTime(1);
  EXPECT_EQ(car->transform().position(), frozenAt);

  rb->SetIsKinematic(false);
  rb->SetUseGravity(true);
  engine.RunGameTime(0.3);
  // Released from rest: it falls again, starting with no speed.
  EXPECT_NEAR(car->transform().position().y, frozenAt.y - 0.5f * 9.81f * 0.09f, 0.1f);
}

TEST_F(PhysicsTest, NothingMovesWhilePaused) {
  engine::GameObject* crate = Object("Crate", {0, 5, 0});
  Box(crate, {1, 1, 1});
  engine::Rigidbody* rb = Body(crate);
  rb->SetVelocity({3, 0, 0});
  engine.time().timeScale = 0;
  engine.RunFrames(120);
  EXPECT_EQ(crate->transform().position(), (Vector3{0, 5, 0}));
  engine.time().timeScale = 1;
  engine.RunGameTime(0.2);
  EXPECT_GT(crate->transform().position().x, 0.5f);
}

TEST_F(PhysicsTest, ForcesAndImpulsesChangeVelocityByMode) {
  struct Case {
    const char* name;
    ForceMode mode;
    float amount;    // along x
    float expected;  // velocity after one step, mass 2, step 0.02 s
  };
  const Case cases[] = {
      {"force", ForceMode::Force, 100, 1.0f},
      {"acceleration", ForceMode::Acceleration, 50, 1.0f},
      {"impulse", ForceMode::Impulse, 10, 5.0f},
      {"velocity change", ForceMode::VelocityChange, 10, 10.0f},
  };
  float x = 0;
  for (const Case& c : cases) {
    engine::GameObject* o = Object(c.name, {x += 10, 50, 0});
    Box(o, {1, 1, 1});
    engine::Rigidbody* rb = Body(o, 2, false);
    world->FixedStep(engine, 0.02f);  // the body is in the world
    // Forces are applied by the next step; impulses at once.
    rb->AddForce({c.amount, 0, 0}, c.mode);
    world->FixedStep(engine, 0.02f);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << c.name;
  }
}

TEST_F(PhysicsTest, MovePositionTakesAKinematicBodyThereOnTheNextStep) {
  engine::GameObject* lift = Object("Lift", {0, 0, 0});
  Box(lift, {2, 0.2f, 2});
  engine::Rigidbody* rb = Body(lift);
  rb->SetIsKinematic(true);
  world->FixedStep(engine, 0.02f);
  rb->MovePosition({0, 1, 0});
  EXPECT_EQ(lift->transform().position(), Vector3::zero());  // not before the step
  world->FixedStep(engine, 0.02f);
  EXPECT_NEAR(lift->transform().position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(rb->velocity().y, 50.0f, 0.5f);  // the move's velocity, for bodies it pushes
}

TEST_F(PhysicsTest, SettingTheTransformTeleportsABody) {
  engine::GameObject* crate = Object("Crate", {0, 5, 0});
  Box(crate, {1, 1, 1});
  engine::Rigidbody* rb = Body(crate, 1, false);
  rb->SetVelocity({1, 0, 0});
  engine.RunGameTime(0.1);
  crate->transform().SetPosition({100, 5, 0});
  engine.RunGameTime(0.1);
  EXPECT_NEAR(crate->transform().position().x, 100.1f, 0.03f);  // velocity kept
}

TEST_F(PhysicsTest, ColliderOnAChildMovesWithTheParentsBody) {
  Ground();
  engine::GameObject* cart = Object("Cart", {0, 3, 0});
  engine::Rigidbody* rb = Body(cart);
  engine::GameObject* shell = engine.CreateGameObject("Shell");
  shell->transform().SetParent(&cart->transform(), false);
  shell->transform().SetLocalPosition({0, -0.5f, 0});
  auto* box = Box(shell, {1, 1, 1});
  EXPECT_EQ(box->attachedRigidbody(), rb);
  engine.RunGameTime(2);
  // The child's box rests on the ground, so the parent sits 1 m up.
  EXPECT_NEAR(cart->transform().position().y, 1.0f, 0.03f);
}

TEST_F(PhysicsTest, ABodyAddedOverPlacedCollidersTakesThemAndGivesThemBack) {
  Ground();
  engine::GameObject* cart = Object("Cart", {0, 3, 0});
  engine::GameObject* shell = engine.CreateGameObject("Shell");
  shell->transform().SetParent(&cart->transform(), false);
  Box(shell, {1, 1, 1});
  engine.RunGameTime(0.2);
  EXPECT_EQ(world->stats().staticColliders, 2);
  engine::Rigidbody* rb = Body(cart);
  engine.RunGameTime(2);
  EXPECT_EQ(world->stats().staticColliders, 1);
  EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.03f);  // fell and rests on its child's box
  engine.DestroyImmediate(rb);
  shell->transform().SetLocalPosition({0, 5, 0});
  engine.RunGameTime(0.2);
  EXPECT_EQ(world->stats().staticColliders, 2);
  engine::RaycastHit hit;
  ASSERT_TRUE(world->Raycast({0, 10, 0}, {0, -1, 0}, 10, &hit));
  EXPECT_NEAR(hit.point.y, 6, 1e-4f);  // static again, where its transform is
}

TEST_F(PhysicsTest, AShapelessPartOfABodyIsLetGoWithTheBody) {
  engine::GameObject* cart = Object("Cart", {0, 3, 0});
  Box(cart, {1, 1, 1});
  engine::Rigidbody* rb = Body(cart, 1, false);
  engine::GameObject* part = engine.CreateGameObject("Part");
  part->transform().SetParent(&cart->transform(), false);
  part->AddComponent<engine::MeshCollider>()->SetVertices({{0, 0, 0}, {1, 0, 0}});  // no triangle
  engine.RunGameTime(0.1);
  EXPECT_TRUE(logs.Contains("MeshCollider on 'Part': needs at least one triangle"));
  EXPECT_EQ(world->stats().staticColliders, 0);
  // Without the body both colliders are static; the part, still without a
  // shape, is not left pointing at the body that went.
  engine.DestroyImmediate(rb);
  engine.RunGameTime(0.1);
  EXPECT_EQ(world->stats().staticColliders, 2);
  engine.DestroyImmediate(part);
  engine.RunGameTime(0.1);
  EXPECT_EQ(world->stats().staticColliders, 1);
}

TEST_F(PhysicsTest, DeactivatedBodyComesBackAtRestWhereItIsPut) {
  Ground();
  engine::GameObject* bike = Object("Bike", {0, 0.5f, 0});
  Box(bike, {1, 1, 1});
  engine::Rigidbody* rb = Body(bike);
  rb->SetVelocity({5, 0, 0});
  engine.RunGameTime(0.2);
  bike->SetActive(false);
  bike->transform().SetPosition({-20, 0.5f, 0});
  engine.RunGameTime(0.5);
  bike->SetActive(true);
  engine.RunGameTime(0.5);
  EXPECT_NEAR(bike->transform().position().x, -20, 0.01f);
  EXPECT_NEAR(rb->velocity().magnitude(), 0, 0.05f);
}

}  // namespace
}  // namespace physics_test
