// Fixture of the menu tests: the ad test engine (device, web, SDKs with the
// simulated network in manual mode) plus every class the menu scenes name, a
// key-value store on a temporary folder, and the menu, core and ad statics
// reset before and after. Helpers build small screens in code.
#pragma once

#include <string>

#include "app/game_setup.h"
#include "core/progress/global_scripts.h"
#include "core/register_core_types.h"
#include "menus/register_menu_types.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "tests/ads/behaviours/ad_test_fixture.h"

namespace menus_test {

// The ad test engine on the shipped assets, or on a temporary folder, with
// the real house-ad classes (registered with the rest of the game).
class ShippedAssetsBase : public ads_test::AdTest {
 protected:
  ShippedAssetsBase() : AdTest(GAME_SOURCE_DIR "/assets", false) {}
};
class TempAssetsBase : private ads_test::TempAssets, public ads_test::AdTest {
 protected:
  TempAssetsBase() : TempAssets(), AdTest(TempAssets::dir.path(), false) {}
};

template <class Base>
class MenuTestOn : public Base {
 protected:
  using Base::engine;
  using Base::data;
  MenuTestOn() {
    game::app::RegisterGameTypes(engine.classDb());
    store = engine.Provide(engine::KeyValueStore::Open(data.path() / "store", {}));
  }

  engine::GameObject* Make(const std::string& name, bool active = true, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = engine.CreateGameObject(name);
    if (parent) o->transform().SetParent(&parent->transform());
    o->SetActive(active);
    return o;
  }
  int Int(const std::string& key) const { return store->GetInt(key); }
  // An empty scene file of this name in the test's assets folder.
  void StubScene(const std::string& name) {
    std::ofstream(engine.assetsPath() / "scenes" / (name + ".json")) << R"({"objects": []})";
  }
  // A rewarded video that is ready and shows when asked; Pay() reports its paid impression.
  void VideosReady() {
    this->MakeOrchestrator();
    this->MakeDriver();
    this->FillLoads();
  }
  // The shown video's paid impression, then the video closes and the next one loads.
  void Pay() {
    game::MainAdsManagerController::instance->give_Reward();
    engine.Step();
    this->sim->Close(engine::AdFormat::Rewarded, ads_test::kVideo);
    engine.Step();
    this->FillLoads();
  }

  engine::KeyValueStore* store = nullptr;
};

// Small screens built in code, on a temporary assets folder.
using MenuTest = MenuTestOn<TempAssetsBase>;

// The shipped scenes and build list.
class ShippedSceneTest : public MenuTestOn<ShippedAssetsBase> {
 protected:
  ShippedSceneTest() { EXPECT_EQ(engine.LoadBuildList(), ""); }
  // Loads a shipped scene; fails the test on a load error.
  void Load(const std::string& scene) { ASSERT_EQ(engine.LoadSceneNow(scene), "") << scene; }
};

}  // namespace menus_test
