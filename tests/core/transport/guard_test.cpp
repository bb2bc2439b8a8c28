// Guards of the transport controller against taps, saved values and rate
// choices that would otherwise advance twice, overflow or open nothing.
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/behaviours/adscaller.h"
#include "app/game_setup.h"
#include "core/canvas/canvas_manager.h"
#include "core/controls/bgm_manager.h"
#include "core/progress/global_scripts.h"
#include "platform/device/device.h"
#include "tests/core/transport/transport_fixture.h"

namespace {

using game::GlobalScripts;

class TransportGuardTest : public transport_test::TransportTest {};

// Whichever leave or resume tap comes first, every tap after it while its bar
// runs changes nothing: no second level step, no second restart.
TEST_F(TransportGuardTest, EveryTapWhileABarRunsIsIgnored) {
  struct Tap {
    const char* name;
    std::function<void(game::GameController&)> press;
  };
  const Tap taps[] = {
      {"next level", [](game::GameController& c) { c.OnNextTap(); }},
      {"restart", [](game::GameController& c) { c.OnRestartTap(); }},
      {"main menu", [](game::GameController& c) { c.OnMainTap(); }},
      {"resume", [](game::GameController& c) { c.OnResumeTap(); }},
  };
  for (const Tap& first : taps) {
    SCOPED_TRACE(std::string("first tap: ") + first.name);
    engine.LoadSceneNow("Demo");
    GlobalScripts::CurrLevelIndex = 6;
    logs.Clear();
    BuildAndStart();
    first.press(*c);
    ASSERT_TRUE(c->loadingRunning());
    const int level = GlobalScripts::CurrLevelIndex;
    EXPECT_EQ(level, first.name == std::string("next level") ? 7 : 6);
    for (const Tap& again : taps) again.press(*c);
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, level) << "the level advances at most once";
    EXPECT_EQ(logs.Count("restart"), first.name == std::string("restart") ? 1 : 0);
  }
}

// The later button counts its prompts in a saved integer that a tampered or
// very old store may hold at the top of the range.
TEST_F(TransportGuardTest, TheLaterCountSaturatesAtTheTopOfTheRange) {
  BuildAndStart();
  store().SetInt("RateSeen", INT_MAX);
  c->RateUsPanel->SetActive(true);
  c->OnLater();
  EXPECT_EQ(store().GetInt("RateSeen"), INT_MAX);
}

// A level index below the time table (a negative value left by older code)
// runs the level untimed instead of reading before the table.
TEST_F(TransportGuardTest, ANegativeLevelIndexRunsTheLevelUntimed) {
  Build();
  GlobalScripts::CurrLevelIndex = -1;
  engine.Step();
  timer->SetEnabled(true);
  engine.RunGameTime(2);
  EXPECT_EQ(timer->timecounterText->text, "") << "no countdown";
  EXPECT_TRUE(logs.Contains("TimeController: no time set for level index -1; the level is untimed"));
}

// With the ad driver there, rating hides whichever rate panel is up and opens
// this app's store page.
TEST_F(TransportGuardTest, RatingOpensTheStorePageThroughTheAdDriver) {
  Object("AdsCaller")->AddComponent<game::Adscaller>();
  BuildAndStart();
  c->Rateuspanel->SetActive(true);
  c->OnRatedUS();
  EXPECT_FALSE(c->Rateuspanel->activeSelf());
  EXPECT_FALSE(c->RateUsPanel->activeSelf());
  auto* device = engine.Service<engine::Device>();
  ASSERT_EQ(device->OpenedUrls().size(), 1u);
  EXPECT_EQ(device->OpenedUrls().front(), "market://details?id=" + device->PackageId());
  EXPECT_TRUE(c->successPanel->activeSelf()) << "the success dialog follows";
}

// Every level-scoped instance of the shipped transport scene belongs to the
// scene that is running: after a reload none of them reaches the old scene.
// The shipped game on a data folder of its own.
class ShippedTransportTest : public ::testing::Test {
 protected:
  ShippedTransportTest() {
    game::app::GameConfig config;
    config.assetsPath = GAME_SOURCE_DIR "/assets";
    config.dataDir = folder.path();
    config.logToStdout = false;
    game = game::app::CreateGame(config);
    if (game.engine) logs = std::make_unique<testing_support::LogCapture>(game.engine->log());
  }

  testing_support::TempDir folder;
  game::app::Game game;
  std::unique_ptr<testing_support::LogCapture> logs;
};

TEST_F(ShippedTransportTest, TheSceneInstancesFollowAReloadAndTheOldOnesAreGone) {
  ASSERT_TRUE(game.errors.empty()) << game.errors.front();
  engine::Engine& e = *game.engine;
  GlobalScripts::CurrLevelIndex = 3;
  ASSERT_EQ(e.LoadSceneNow("Haulstead"), "");
  e.RunFrames(2);

  struct Held {
    const char* name;
    std::function<engine::Behaviour*()> current;
    engine::Ref<engine::Behaviour> before;
  };
  std::vector<Held> held = {
      {"GameController", [] { return game::GameController::instance.get(); }, {}},
      {"TimeController", [] { return game::TimeController::Instance.get(); }, {}},
      {"UIControlsManager", [] { return game::UIControlsManager::instance.get(); }, {}},
      {"ScoreManager", [] { return game::ScoreManager::instance.get(); }, {}},
      {"CanvasManager", [] { return game::CanvasManager::instance.get(); }, {}},
      {"BGM_Manager", [] { return game::BGM_Manager::instance.get(); }, {}},
  };
  for (Held& h : held) {
    SCOPED_TRACE(h.name);
    ASSERT_NE(h.current(), nullptr);
    h.before = engine::Ref<engine::Behaviour>(h.current());
  }

  ASSERT_EQ(e.LoadSceneNow("Haulstead"), "");
  e.RunFrames(2);
  for (Held& h : held) {
    SCOPED_TRACE(h.name);
    EXPECT_FALSE(h.before) << "the old scene's object is gone";
    ASSERT_NE(h.current(), nullptr);
    EXPECT_EQ(h.current()->gameObject().scene(), e.activeScene());
  }
  EXPECT_EQ(logs->Errors(), std::vector<std::string>{});
}

// The menu's flags may still say parking when the transport scene starts (a
// relaunch, or a scene loaded by name): the level runs on its own controller,
// and the canvas's next level steps the transport level.
TEST_F(ShippedTransportTest, TheTransportSceneRunsOnItsOwnControllerWithTheParkingFlagsSet) {
  ASSERT_TRUE(game.errors.empty()) << game.errors.front();
  engine::Engine& e = *game.engine;
  GlobalScripts::Parking = true;
  GlobalScripts::CurrLevelIndex = 4;
  GlobalScripts::ParkingLevelIndex = 9;
  ASSERT_EQ(e.LoadSceneNow("Haulstead"), "");
  e.RunFor(3);
  ASSERT_TRUE(game::GameController::instance);
  ASSERT_TRUE(game::CanvasManager::instance);
  const engine::Ref<game::GameController> before = game::GameController::instance;
  game::CanvasManager::instance->OnNextTap();
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 5);
  EXPECT_EQ(GlobalScripts::ParkingLevelIndex, 9);
  e.RunFor(12);
  EXPECT_FALSE(before) << "the scene was loaded again";
  EXPECT_TRUE(game::GameController::instance);
  EXPECT_EQ(e.activeScene()->name(), "Haulstead");
  EXPECT_EQ(logs->Errors(), std::vector<std::string>{});
}

}  // namespace
