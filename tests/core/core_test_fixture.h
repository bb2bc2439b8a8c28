// Fixture of the core behaviour tests: a fresh engine on the simulated clock
// with every class a level scene names registered, a store, a Device and the
// SDKs on a temporary folder, and every static of the core and the ad engine
// reset before and after.
#pragma once

#include <memory>
#include <string>

#include "ads/behaviours/register_ad_types.h"
#include "app/game_setup.h"
#include "core/progress/global_scripts.h"
#include "core/register_core_types.h"
#include "platform/device/device.h"
#include "platform/physics/physics_world.h"
#include "platform/sdk/sdk_install.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/graphic.h"
#include "tests/support/engine_fixture.h"

namespace core_test {

class CoreTest : public ::testing::Test {
 protected:
  // frameStep: real seconds per simulated frame (finer for timing checks).
  explicit CoreTest(double frameStep = 1.0 / 60.0) : engine(Options(frameStep)), logs(engine.log()) {
    game::app::RegisterAllTypes(engine.classDb());
    OpenStore();
    engine::DeviceSettings device;
    device.headless = true;
    device.internetOverride = true;
    device.persistentDataPath = data.path() / "persistent";
    device.streamingAssetsPath = data.path() / "StreamingAssets";
    engine.Provide(std::make_unique<engine::Device>(device));
    engine.settings().Set("sdk.mediation.manual", "true");
    engine::InstallSdks(engine, {.headless = true, .version = {}, .analyticsSession = {}, .launchUtc = {}});
    engine::InstallPhysics(engine);
  }

  static engine::EngineOptions Options(double frameStep) {
    engine::EngineOptions o = testing_support::TestOptions();
    o.frameStep = frameStep;
    return o;
  }

  // (Re)opens the store on the test's folder, as a new launch would.
  void OpenStore() {
    engine.Provide(std::unique_ptr<engine::KeyValueStore>());
    engine.Provide(engine::KeyValueStore::Open(data.path() / "prefs", {}));
  }
  engine::KeyValueStore& store() { return *engine.Service<engine::KeyValueStore>(); }

  // A new active object at the root; with a parent, under it.
  engine::GameObject* Object(const std::string& name, engine::GameObject* parent = nullptr, bool active = true) {
    engine::GameObject* o = engine.CreateGameObject(name);
    if (parent) o->transform().SetParent(&parent->transform(), false);
    o->SetActive(active);
    return o;
  }
  engine::Text* TextObject(const std::string& name) { return Object(name)->AddComponent<engine::Text>(); }

  testing_support::TempDir data;
  engine::Engine engine;
  testing_support::LogCapture logs;
};

}  // namespace core_test
