// The physics step of a level: one car driving in circles through trigger
// zones, with static colliders around. Each engine frame is exactly one
// fixed step, so a frame measures the step (the car's controls, the world
// step, trigger and contact reports) plus the engine's frame overhead.
//
//   physics_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/media/media_types.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_events.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/vehicle_button.h"
#include "platform/vehicles/vehicle_types.h"

namespace {

using engine::Vector3;

struct Level {
  std::unique_ptr<engine::Engine> engine;
  engine::CarController* car = nullptr;
  engine::PhysicsWorld* world = nullptr;
};

engine::GameObject* Place(engine::Engine& e, const char* name, Vector3 at) {
  engine::GameObject* o = e.CreateGameObject(name);
  o->transform().SetPosition(at);
  return o;
}

// statics: static colliders besides the ground; zones: trigger zones the car crosses.
Level Build(int statics, int zones) {
  engine::EngineOptions options;
  options.frameStep = 0.02;  // one fixed step per frame
  options.assetsPath = GAME_SOURCE_DIR "/assets";
  Level level;
  level.engine = std::make_unique<engine::Engine>(options);
  engine::Engine& e = *level.engine;
  engine::RegisterUiTypes(e.classDb());     // the control prefab draws its buttons
  engine::RegisterMediaTypes(e.classDb());  // the car carries its engine sound
  engine::RegisterPhysicsTypes(e.classDb());
  engine::RegisterVehicleTypes(e.classDb());
  level.world = &engine::InstallPhysics(e);

  Place(e, "Ground", {0, -0.5f, 0})->AddComponent<engine::BoxCollider>()->SetSize({600, 1, 600});
  // Scenery away from the road: boxes, posts and rocks on a grid.
  for (int i = 0; i < statics; ++i) {
    engine::GameObject* o = Place(e, "Prop", {-100.0f + 10.0f * (i % 21), 1, 60.0f + 8.0f * (i / 21)});
    switch (i % 3) {
      case 0:
        o->AddComponent<engine::BoxCollider>()->SetSize({3, 2, 3});
        break;
      case 1:
        o->AddComponent<engine::CylinderCollider>()->SetHeight(2);
        break;
      default:
        o->AddComponent<engine::SphereCollider>()->SetRadius(1);
        break;
    }
  }
  // Zones in a ring over the car's circle (radius about 14 m round (14, 0)).
  for (int i = 0; i < zones; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(zones);
    const float r = 8.0f + 12.0f * static_cast<float>(i % 2);
    engine::GameObject* z = Place(e, "Zone", {14 + r * std::cos(a), 1, r * std::sin(a)});
    auto* box = z->AddComponent<engine::BoxCollider>();
    box->SetSize({4, 2, 4});
    box->SetIsTrigger(true);
    z->AddComponent<engine::TriggerEvents>()->requiredTag = "Player";
  }
  engine::GameObject* controls = e.Instantiate(*e.LoadResource("VehicleControls"));
  (void)controls;
  engine::GameObject* car = e.Instantiate(*e.LoadResource("VehicleCar"), {0, 0.9f, 0}, engine::Quaternion::identity());
  level.car = car->GetComponent<engine::CarController>();
  level.car->fuelConsumption = 0;
  engine::VehicleButton::Instance(engine::ButtonKind::Gas)->pressing = true;
  engine::VehicleButton::Instance(engine::ButtonKind::Right)->pressing = true;
  level.car->maxSpeed = 40;
  e.RunFrames(300);  // settle into the circle
  return level;
}

void BM_PhysicsStep(benchmark::State& state) {
  Level level = Build(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  engine::Engine& e = *level.engine;
  int64_t enters = 0;
  const auto before = e.FindObjectsOfType<engine::TriggerEvents>();
  for (auto* t : before) enters -= t->enterCount;
  for (auto _ : state) e.Step();
  for (auto* t : e.FindObjectsOfType<engine::TriggerEvents>()) enters += t->enterCount;
  const auto stats = level.world->stats();
  // Per 1,000 steps, so runs of different lengths compare.
  state.counters["entersPer1kSteps"] = 1000.0 * static_cast<double>(enters) / static_cast<double>(state.iterations());
  state.counters["statics"] = stats.staticColliders;
  state.counters["triggers"] = stats.triggers;
  state.counters["kmh"] = level.car->speed;
}
BENCHMARK(BM_PhysicsStep)->Args({200, 50})->Args({1000, 250})->Unit(benchmark::kMicrosecond);
// Scenery that never moves should cost a step nothing: the same level bare
// and with 48,000 props (compare the two in one run).
BENCHMARK(BM_PhysicsStep)->Args({0, 50})->Args({48'000, 50})->Unit(benchmark::kMicrosecond);

// The same level without the car moving: the floor of the step's cost.
void BM_PhysicsStepParked(benchmark::State& state) {
  Level level = Build(200, 50);
  engine::VehicleButton::Instance(engine::ButtonKind::Gas)->pressing = false;
  engine::VehicleButton::Instance(engine::ButtonKind::Right)->pressing = false;
  level.engine->RunFrames(300);
  for (auto _ : state) level.engine->Step();
}
BENCHMARK(BM_PhysicsStepParked)->Unit(benchmark::kMicrosecond);

// The driving step while gameplay switches one prop off and on again each
// step (a pickup taken, a barrier opened): the world's structure changes
// every step.
void BM_PhysicsStepWithChanges(benchmark::State& state) {
  Level level = Build(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  engine::Engine& e = *level.engine;
  engine::GameObject* prop = e.Find("Prop");
  bool on = true;
  for (auto _ : state) {
    on = !on;
    prop->SetActive(on);
    e.Step();
  }
}
BENCHMARK(BM_PhysicsStepWithChanges)->Args({200, 50})->Args({1000, 250})->Unit(benchmark::kMicrosecond);

// Switching off N static colliders placed in the world, as a level does
// when it unloads: the cost per collider should not grow with N.
void BM_StaticsLeave(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    engine::EngineOptions options;
    options.frameStep = 0.02;
    auto e = std::make_unique<engine::Engine>(options);
    engine::RegisterPhysicsTypes(e->classDb());
    engine::InstallPhysics(*e);
    std::vector<engine::GameObject*> props;
    for (int i = 0; i < n; ++i) {
      engine::GameObject* o =
          Place(*e, "Prop", {3.0f * static_cast<float>(i % 100), 1, 3.0f * static_cast<float>(i / 100)});
      o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
      props.push_back(o);
    }
    e->RunFrames(1);
    state.ResumeTiming();
    for (engine::GameObject* o : props) o->SetActive(false);
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
  state.counters["perCollider"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StaticsLeave)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
