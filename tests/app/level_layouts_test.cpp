// The twenty level layouts in the transport scene, played headless by their
// routes: each level reaches the level-specific steps its content is built
// for (table below, by the debug lines the steps write and the objects they
// switch), in car transport and in bike transport.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_setup.h"
#include "core/progress/global_scripts.h"
#include "core/progress/modes.h"
#include "core/transport/game_controller.h"
#include "core/controls/ui_controls_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/graphic.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/vehicle_button.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/animator.h"
#include "tests/support/engine_fixture.h"

namespace {

struct Case {
  int level;
  bool bike;
  std::vector<const char*> logged;     // lines the level's steps write
  std::vector<const char*> notLogged;  // lines of branches the mode must not take
};

const Case kCases[] = {
    {0, false, {"lerping", "finis transport"}, {}},
    {0, true, {"lerping", "bike canvas off"}, {"finis transport"}},
    {1, false, {"nextobjective", "Rcc canvas off"}, {}},
    {3, false, {"finis", "cartotruckdelay"}, {"lerping"}},
    {3, true, {"cartotruckdelay"}, {"lerping", "finis"}},
    {7, false, {"lerping", "cartotruckdelay", "2ndlevel"}, {}},
    {7, true, {"lerping", "cartotruckdelay", "parkingggggggggggg comppppppppp comppppppppppppppppp"}, {"2ndlevel"}},
    {8, false, {"2ndlevel", "kinematic", "setposition"}, {}},
    {8, true, {"parkingggggggggggg comppppppppp comppppppppppppppppp"}, {"setposition", "2ndlevel"}},
    {9, false, {"p hit", "p DinoWatchVideo"}, {}},
    {10, false, {"lerping", "finis transport"}, {}},
    {10, true, {"lerping", "bike canvas off"}, {"finis transport"}},
    {12, true, {"playerrrrrr trrigggeeeeeeeeer"}, {}},
};

class LevelLayoutsTest : public ::testing::Test {
 protected:
  ~LevelLayoutsTest() override { game::GlobalScripts::ResetToDefaults(); }

  // Plays a level from the scene's start until it is won (at most 200 game seconds).
  bool Play(int level, bool bike, testing_support::LogCapture** logsOut, game::app::Game& game) {
    game::app::GameConfig config;
    config.assetsPath = GAME_SOURCE_DIR "/assets";
    config.dataDir = dir.path() / (std::to_string(level) + (bike ? "b" : "c"));
    config.logToStdout = false;
    game = game::app::CreateGame(config);
    engine::Engine& e = *game.engine;
    const game::ModeInfo* mode = game::FindMode(bike ? "BikeT_Mode_" : "CarT_Mode_");
    e.Service<engine::KeyValueStore>()->SetString("Mode", mode->mode);
    game::ApplyModeFlags(*mode);
    game::GlobalScripts::CurrLevelIndex = level;
    *logsOut = new testing_support::LogCapture(e.log());
    if (!e.LoadSceneNow("Haulstead").empty()) return false;
    const double until = e.time().time + 200;
    while (e.time().time < until) {
      if (game::GameController::instance && game::GameController::instance->levelWon()) return true;
      e.Step();
    }
    return false;
  }
  testing_support::TempDir dir;
};

TEST_F(LevelLayoutsTest, EachLevelReachesItsOwnSteps) {
  for (const Case& c : kCases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.bike ? " on the bike" : " in the car"));
    game::app::Game game;
    testing_support::LogCapture* logs = nullptr;
    EXPECT_TRUE(Play(c.level, c.bike, &logs, game)) << "not won";
    for (const char* line : c.logged) EXPECT_GT(logs->Count(line), 0) << line;
    for (const char* line : c.notLogged) EXPECT_EQ(logs->Count(line), 0) << line;
    EXPECT_TRUE(logs->Errors().empty()) << testing::PrintToString(logs->Errors());
    if (c.level == 7) {
      auto* barrier = game::GameController::instance->BottumBarrier->GetComponent<engine::Animator>();
      EXPECT_TRUE(barrier && barrier->enabled()) << "successlevel8 and the lower barrier animate it";
    }
    if (c.level == 8 && !c.bike) {
      // The gate check's fixed place for the delivered car rests on the level's ground.
      const engine::Vector3 at = game::GameController::instance->playernew2->transform().position();
      engine::RaycastHit hit;
      auto* world = game.engine->GetSystem<engine::PhysicsWorld>();
      ASSERT_TRUE(world && world->Raycast(at, {0, -1, 0}, 2, &hit)) << "the delivered car hangs in the air";
      EXPECT_NEAR(hit.distance, 0.5f, 0.05f);
    }
    if (c.level == 10) {
      EXPECT_TRUE(game::GameController::instance->FirstObjectLvl11->activeSelf()) << "successlevel of index 10";
    }
    delete logs;
  }
}

// On a phone the bike is driven by touch: once the engine runs, the bike's
// buttons are on screen, drawn, and they are the ones the bike reads.
TEST_F(LevelLayoutsTest, TheBikeHasButtonsOnScreenOnceTheEngineRuns) {
  game::app::GameConfig config;
  config.assetsPath = GAME_SOURCE_DIR "/assets";
  config.dataDir = dir.path() / "bikebuttons";
  config.logToStdout = false;
  game::app::Game game = game::app::CreateGame(config);
  engine::Engine& e = *game.engine;
  game::ApplyModeFlags(*game::FindMode("BikeT_Mode_"));
  game::GlobalScripts::CurrLevelIndex = 5;
  ASSERT_EQ(e.LoadSceneNow("Haulstead"), "");
  e.Step();
  auto* controls = game::UIControlsManager::instance.get();
  ASSERT_TRUE(controls && controls->bikeCanvas);
  EXPECT_FALSE(controls->bikeCanvas->activeInHierarchy()) << "not before the engine runs";
  controls->EngineStartt();
  e.Step();
  EXPECT_TRUE(controls->bikeCanvas->activeInHierarchy());
  auto* bike = engine::BikeController::Current();
  ASSERT_TRUE(bike && bike->gasButton && bike->leftButton);
  for (engine::VehicleButton* button : {bike->gasButton.get(), bike->brakeButton.get(), bike->leftButton.get(),
                                        bike->rightButton.get()}) {
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().name();
    EXPECT_TRUE(button->GetComponent<engine::Image>()) << button->gameObject().name() << " is not drawn";
  }
}

}  // namespace
