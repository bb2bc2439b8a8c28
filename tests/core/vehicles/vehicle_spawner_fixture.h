// An engine with physics, the vehicle package, the drawing data classes and
// the spawners; a store on a temporary folder; a stand-in for the level's
// driving controls manager that counts the operations the spawners call.
#pragma once

#include "core/progress/global_scripts.h"
#include "core/vehicles/register_vehicle_types.h"
#include "platform/media/media_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/data/render_data_types.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicles/vehicle_types.h"
#include "tests/support/engine_fixture.h"

namespace vehicles_test {

class FakeControls : public engine::Behaviour {
 public:
  int engineOn = 0, bikeLevel = 0;
  engine::Ref<engine::GameObject> bike;
  void engineon() { ++engineOn; }
  void bikelevel() {
    ++bikeLevel;
    if (bike) bike->SetActive(true);
  }
  static void Bind(engine::ClassBuilder<FakeControls>& c) {
    c.op("engineon", &FakeControls::engineon);
    c.op("bikelevel", &FakeControls::bikelevel);
  }
};

class SpawnerTest : public testing_support::EngineTest {
 protected:
  SpawnerTest() {
    game::GlobalScripts::ResetToDefaults();
    engine::RegisterMediaTypes(engine.classDb());  // the vehicles carry their engine sound
    engine::RegisterUiTypes(engine.classDb());
    engine::RegisterRenderDataTypes(engine.classDb());
    engine::RegisterPhysicsTypes(engine.classDb());
    engine::RegisterVehicleTypes(engine.classDb());
    engine::InstallPhysics(engine);
    game::RegisterCoreVehicleTypes(engine.classDb());
    engine.classDb().Register<FakeControls, engine::Behaviour>("UIControlsManager");
    store = engine.Provide(engine::KeyValueStore::Open(dir.path(), {}));
  }
  ~SpawnerTest() override { game::GlobalScripts::ResetToDefaults(); }

  // Destroys every object, for the next case of a table.
  void Clear() {
    std::vector<engine::GameObject*> all;
    engine.ForEachObject([&](engine::GameObject& o) {
      if (!o.transform().parent()) all.push_back(&o);
    });
    for (auto* o : all) engine.Destroy(o);
    engine.Step();
    logs.Clear();
  }

  testing_support::TempDir dir;
  engine::KeyValueStore* store = nullptr;
};

}  // namespace vehicles_test
