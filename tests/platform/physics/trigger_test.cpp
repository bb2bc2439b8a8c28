#include <functional>

#include "platform/physics/trigger_events.h"
#include "tests/platform/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Vector3;

// Deactivates whatever enters its zone.
class Deactivator : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override { other.gameObject().SetActive(false); }
};

class TriggerTest : public PhysicsTest {
 public:
  void StepOnce() { world->FixedStep(engine, 0.02f); }
  void DestroyLater(engine::GameObject& o) { engine.Destroy(o); }
  // A "Player" box body without gravity.
  engine::GameObject* Car(Vector3 at, Vector3 velocity = {}) {
    engine::GameObject* car = Object("Car", at);
    car->SetTag("Player");
    carBox = Box(car, {1, 1, 1});
    carBody = Body(car, 1, false);
    carBody->SetVelocity(velocity);
    carLog = car->AddComponent<Recorder>();
    return car;
  }
  engine::BoxCollider* carBox = nullptr;
  engine::Rigidbody* carBody = nullptr;
  Recorder* carLog = nullptr;
};

TEST_F(TriggerTest, ABodyDrivingThroughReportsEnterOnceAndExitOnceWithTheTag) {
  Recorder* zone = Zone("Zone", {0, 0, 0}, {4, 4, 2});
  Car({0, 0, -5}, {0, 0, 5});
  engine.RunGameTime(3);
  EXPECT_EQ(zone->calls, (std::vector<std::string>{"enter Car", "exit Car"}));
  EXPECT_EQ(zone->tags, (std::vector<std::string>{"Player", "Player"}));
  EXPECT_EQ(zone->bodies[0], carBody);
  EXPECT_EQ(carLog->calls, (std::vector<std::string>{"enter Zone", "exit Zone"}));
  EXPECT_EQ(carLog->tags[0], "Zone");
  EXPECT_EQ(carLog->bodies[0], nullptr);
}

TEST_F(TriggerTest, StaticColliderInAStaticZoneReportsNothing) {
  Recorder* zone = Zone("Zone", {0, 0, 0}, {4, 4, 4});
  Box(Object("Rock", {0, 0, 0}), {1, 1, 1});
  engine.RunGameTime(0.5);
  EXPECT_TRUE(zone->calls.empty());
}

TEST_F(TriggerTest, ColliderOnAChildReportsItsOwnTagAndTheParentsBody) {
  Recorder* zone = Zone("Zone", {0, 0, 0}, {4, 4, 2});
  engine::GameObject* car = Object("Car", {0, 0, -5});
  engine::Rigidbody* rb = Body(car, 1, false);
  Recorder* root = car->AddComponent<Recorder>();
  engine::GameObject* bumper = engine.CreateGameObject("Bumper");
  bumper->transform().SetParent(&car->transform(), false);
  bumper->SetTag("Player");
  Box(bumper, {1, 1, 1});
  rb->SetVelocity({0, 0, 5});
  engine.RunGameTime(3);
  EXPECT_EQ(zone->calls, (std::vector<std::string>{"enter Bumper", "exit Bumper"}));
  EXPECT_EQ(zone->tags[0], "Player");
  EXPECT_EQ(zone->bodies[0], rb);
  // The body's object hears about its child's trigger contacts too.
  EXPECT_EQ(root->calls, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

TEST_F(TriggerTest, FastBodiesAndMovesDoNotSkipAThinZone) {
  struct Case {
    const char* name;
    std::function<void(TriggerTest&)> move;
    int enters;
  };
  const Case cases[] = {
      // 300 m/s: 6 m per step against a 0.2 m zone.
      {"fast body",
       [](TriggerTest& t) {
         t.carBody->SetVelocity({0, 0, 300});
       },
       1},
      {"kinematic MovePosition",
       [](TriggerTest& t) {
         t.carBody->SetIsKinematic(true);
         t.StepOnce();
         t.carBody->MovePosition({0, 0, 10});
       },
       1},
      {"dynamic MovePosition",
       [](TriggerTest& t) {
         t.carBody->MovePosition({0, 0, 10});
       },
       1},
      // A teleport is a jump, not a trip: it crosses nothing.
      {"teleport",
       [](TriggerTest& t) {
         t.carBody->transform().SetPosition({0, 0, 10});
       },
       0},
  };
  for (const Case& c : cases) {
    Recorder* zone = Zone("Thin", {0, 0, 0}, {4, 4, 0.2f});
    engine::GameObject* car = Car({0, 0, -10});
    world->FixedStep(engine, 0.02f);
    c.move(*this);
    for (int i = 0; i < 5; ++i) world->FixedStep(engine, 0.02f);
    EXPECT_GT(car->transform().position().z, 0.5f) << c.name;
    EXPECT_EQ(zone->Count("enter Car"), c.enters) << c.name;
    EXPECT_EQ(zone->Count("exit Car"), c.enters) << c.name;
    if (c.enters && !zone->calls.empty()) {
      EXPECT_EQ(zone->calls.front(), "enter Car") << c.name;
    }
    engine.DestroyImmediate(car);
    engine.DestroyImmediate(&zone->gameObject());
  }
}

// What a body inside a zone reports when it leaves the world or changes.
TEST_F(TriggerTest, BodyInsideAZoneLeavingOrChanging) {
  struct Case {
    const char* name;
    std::function<void(TriggerTest&, engine::GameObject& car, engine::GameObject& zone)> act;
    bool exitAtOnce;  // before any further step
    int zoneExits;    // after the rest of the run
    int carExits;
  };
  const Case cases[] = {
      {"deactivated", [](TriggerTest&, engine::GameObject& car, engine::GameObject&) { car.SetActive(false); }, true, 1,
       0},
      {"destroyed", [](TriggerTest& t, engine::GameObject& car, engine::GameObject&) { t.DestroyLater(car); }, false, 1,
       0},
      {"collider disabled",
       [](TriggerTest& t, engine::GameObject&, engine::GameObject&) { t.carBox->SetEnabled(false); }, true, 1, 0},
      {"teleported out",
       [](TriggerTest&, engine::GameObject& car, engine::GameObject&) {
         car.transform().SetPosition({0, 0, 50});
       },
       false, 1, 1},
      {"made kinematic",
       [](TriggerTest& t, engine::GameObject&, engine::GameObject&) { t.carBody->SetIsKinematic(true); }, false, 0, 0},
      {"frozen and released",
       [](TriggerTest& t, engine::GameObject&, engine::GameObject&) {
         t.carBody->SetIsKinematic(true);
         t.carBody->SetUseGravity(false);
         t.StepOnce();
         t.carBody->SetIsKinematic(false);
       },
       false, 0, 0},
      {"zone deactivated", [](TriggerTest&, engine::GameObject&, engine::GameObject& zone) { zone.SetActive(false); },
       false, 0, 1},
  };
  for (const Case& c : cases) {
    Recorder* zone = Zone("Zone", {0, 0, 0}, {4, 4, 4});
    engine::GameObject* car = Car({0, 0, 0});
    engine.RunGameTime(0.1);
    ASSERT_EQ(zone->calls, (std::vector<std::string>{"enter Car"})) << c.name;
    engine::Ref<Recorder> carLog(this->carLog);
    c.act(*this, *car, zone->gameObject());
    if (c.exitAtOnce) {
      EXPECT_EQ(zone->Count("exit Car"), 1) << c.name;
    }
    engine.RunGameTime(0.5);
    EXPECT_EQ(zone->Count("exit Car"), c.zoneExits) << c.name;
    EXPECT_EQ(zone->Count("enter Car"), 1) << c.name;
    if (carLog) {  // the car is still there
      EXPECT_EQ(carLog->Count("exit Zone"), c.carExits) << c.name;
      EXPECT_EQ(carLog->Count("enter Zone"), 1) << c.name;
    }
    engine.DestroyImmediate(&zone->gameObject());
    if (carLog) engine.DestroyImmediate(&carLog->gameObject());
  }
}

TEST_F(TriggerTest, AZoneCountingEntriesIsNotLeftStuckByADestroyedBody) {
  engine::GameObject* z = Object("Zone", {0, 0, 0});
  Box(z, {4, 4, 4}, true);
  auto* counter = z->AddComponent<engine::TriggerEvents>();
  counter->requiredTag = "Player";
  Car({0, 0, 0});
  engine::GameObject* other = Object("Crate", {0, 0, 0});
  Box(other, {1, 1, 1});
  Body(other, 1, false);
  engine.RunGameTime(0.1);
  EXPECT_EQ(counter->inside, 1);  // the untagged crate does not count
  engine.Destroy(*engine.Find("Car"));
  engine.RunFrames(1);
  EXPECT_EQ(counter->inside, 0);
  EXPECT_EQ(counter->enterCount, 1);
}

TEST_F(TriggerTest, AHandlerDeactivatingTheBodyCancelsItsOtherPendingEnters) {
  Recorder* a = Zone("A", {0, 0, 0}, {4, 4, 4});
  a->gameObject().AddComponent<Deactivator>();
  Recorder* b = Zone("B", {0, 0, 1}, {4, 4, 4});
  Car({0, 0, 0});
  engine.RunGameTime(0.5);
  EXPECT_EQ(a->calls, (std::vector<std::string>{"enter Car", "exit Car"}));
  EXPECT_TRUE(b->calls.empty());
  EXPECT_TRUE(carLog->calls.empty());
}

TEST_F(TriggerTest, ATriggerCarriedByABodyDetectsStaticColliders) {
  Box(Object("Wall", {0, 0, 10}), {4, 4, 1});
  engine::GameObject* car = Car({0, 0, 0}, {0, 0, 4});
  engine::GameObject* sensor = engine.CreateGameObject("Sensor");
  sensor->transform().SetParent(&car->transform(), false);
  auto* s = sensor->AddComponent<engine::SphereCollider>();
  s->SetRadius(3);
  s->SetIsTrigger(true);
  engine.RunGameTime(1.2);
  EXPECT_TRUE(carLog->calls.empty());  // 4.8 m on, the sphere is still 1.7 m short of the wall
  engine.RunGameTime(0.5);
  EXPECT_EQ(carLog->calls, (std::vector<std::string>{"enter Wall"}));
  EXPECT_EQ(world->OverlapsOf(*s).size(), 1u);
}

TEST_F(TriggerTest, MostCollidersLeavingKeepsTheRestReportingAndMoving) {
  engine::GameObject* z = Object("Zone", {0, 0, 0});
  Box(z, {4, 4, 4}, true);
  auto* counter = z->AddComponent<engine::TriggerEvents>();
  engine::GameObject* car = Car({0, 0, 0});
  std::vector<engine::GameObject*> rocks;
  for (int i = 0; i < 20; ++i) {
    rocks.push_back(Object("Rock", {10.0f + 3 * static_cast<float>(i), 0, 20}));
    Box(rocks.back(), {1, 1, 1});
  }
  engine.RunGameTime(0.1);
  ASSERT_EQ(counter->inside, 1);
  for (int i = 0; i < 16; ++i) rocks[i]->SetActive(false);
  EXPECT_EQ(world->stats().staticColliders, 4);
  // A remaining rock moved by gameplay is where the world sees it.
  rocks[19]->transform().SetPosition({0, 0, -20});
  car->transform().SetPosition({0, 0, 8});
  engine.RunGameTime(0.1);
  EXPECT_EQ(counter->inside, 0);
  EXPECT_EQ(carLog->calls, (std::vector<std::string>{"enter Zone", "exit Zone"}));
  engine::RaycastHit hit;
  ASSERT_TRUE(world->Raycast({0, 5, -20}, {0, -1, 0}, 10, &hit));
  EXPECT_EQ(&hit.collider->gameObject(), rocks[19]);
  // Colliders coming back are placed again.
  for (int i = 0; i < 16; ++i) rocks[i]->SetActive(true);
  engine.RunGameTime(0.1);
  EXPECT_EQ(world->stats().staticColliders, 20);
}

}  // namespace
}  // namespace physics_test
