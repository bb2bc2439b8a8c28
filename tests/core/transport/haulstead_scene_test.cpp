// The shipped transport level scene, as the game runs it headless.
#include <gtest/gtest.h>

#include <list>
#include <memory>

#include "app/game_setup.h"
#include "app/play_script.h"
#include "core/canvas/canvas_manager.h"
#include "core/progress/global_scripts.h"
#include "core/register_core_types.h"
#include "core/transport/game_controller.h"
#include "core/transport/time_controller.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/player_input.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_pointer.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_controller.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::GameController;
using game::GlobalScripts;

class HaulsteadTest : public ::testing::Test {
 protected:

  // A fresh game on its own data folder, in a transport mode at a level.
  void Launch(int level, bool bike) {
    folders.emplace_back();
    game::app::GameConfig config;
    config.assetsPath = GAME_SOURCE_DIR "/assets";
    config.dataDir = folders.back().path();
    config.logToStdout = false;
    built = game::app::CreateGame(config);
    ASSERT_TRUE(built.errors.empty()) << built.errors.front();
    logs = std::make_unique<testing_support::LogCapture>(built.engine->log());
    GlobalScripts::CurrLevelIndex = level;
    GlobalScripts::bikelevel = bike;
    ASSERT_EQ(built.engine->LoadSceneNow("2"), "");
  }
  engine::Engine& e() { return *built.engine; }
  engine::KeyValueStore& store() { return *e().Service<engine::KeyValueStore>(); }

  std::list<testing_support::TempDir> folders;
  game::app::Game built;
  std::unique_ptr<testing_support::LogCapture> logs;
};

TEST_F(HaulsteadTest, EveryLevelInBothModesStartsAndIsPausedResumedAndRestartedByAPlayScript) {
  game::app::PlayScript script;
  ASSERT_EQ(script.Parse("1 click GameCanvas/Pause\n"
                         "2 click Panels/PausePanel/Resume\n"
                         "11 click GameCanvas/Pause\n"
                         "12 click Panels/PausePanel/Restart\n"),
            "");
  for (bool bike : {false, true}) {
    for (int level = 0; level < 20; ++level) {
      SCOPED_TRACE((bike ? "bike level " : "car level ") + std::to_string(level));
      Launch(level, bike);
      game::app::PlayScript run = script;
      const GameController* first = GameController::instance.get();
      ASSERT_NE(first, nullptr);
      const bool carDriven = !bike || level == 1 || level == 2 || level == 6 || level == 8 || level == 11 ||
                             level == 13 || level == 17 || level == 19;
      e().RunFrames(2);
      EXPECT_EQ(engine::CarController::Current() != nullptr, carDriven);
      EXPECT_EQ(engine::BikeController::Current() != nullptr, !carDriven);
      while (e().time().realtimeSinceStartup < 1.5) run.RunDue(e()), e().Step();
      EXPECT_EQ(first->State, game::GameStates::Paused);
      EXPECT_EQ(e().time().timeScale, 0);
      while (e().time().realtimeSinceStartup < 10.5) run.RunDue(e()), e().Step();
      EXPECT_EQ(first->State, game::GameStates::None) << "resumed after its loading run";
      EXPECT_EQ(e().time().timeScale, 1);
      while (e().time().realtimeSinceStartup < 21) run.RunDue(e()), e().Step();
      EXPECT_TRUE(logs->Contains("restart"));
      ASSERT_TRUE(GameController::instance);
      EXPECT_NE(GameController::instance.get(), first) << "the scene was loaded again";
      EXPECT_EQ(logs->Count("Globel Num:" + std::to_string(level)), 2);
      EXPECT_EQ(logs->Errors(), std::vector<std::string>{});
    }
  }
}

TEST_F(HaulsteadTest, TheAutopilotPlaysLevelZeroToItsWinAndAReplayPaysWithoutUnlocking) {
  for (bool bike : {false, true}) {
    SCOPED_TRACE(bike ? "bike transport" : "car transport");
    const char* key = bike ? "CurrLevelIndexBike" : "CurrLevelIndex";
    Launch(0, bike);
    for (int run = 1; run <= 2; ++run) {
      if (run == 2) {
        GlobalScripts::ResetToDefaults();
        GlobalScripts::bikelevel = bike;
        ASSERT_EQ(e().LoadSceneNow("2"), "");
      }
      e().RunFor(60);
      ASSERT_TRUE(GameController::instance->levelWon());
      EXPECT_EQ(store().GetInt("PlayerScore"), 150 * run);
      EXPECT_EQ(store().GetInt(key), 1);
      EXPECT_FALSE(GameController::instance->diaCalled);
      EXPECT_FALSE(game::TimeController::Instance->enabled());
    }
    EXPECT_EQ(logs->Errors(), std::vector<std::string>{});
  }
}

TEST_F(HaulsteadTest, TheNotEnoughCoinsNoticeGoesAgainAfterAMoment) {
  Launch(6, false);  // the fuel-stop level
  e().Step();
  store().SetInt("PlayerScore", 10);
  GameController* c = GameController::instance.get();
  ASSERT_TRUE(c && c->notEnoughCoins);
  c->FuelBuyCoins();
  EXPECT_TRUE(c->notEnoughCoins->activeSelf());
  e().RunGameTime(1.5);
  EXPECT_TRUE(c->notEnoughCoins->activeSelf()) << "long enough to read";
  e().RunGameTime(1);
  EXPECT_FALSE(c->notEnoughCoins->activeSelf()) << "the notice stays over the screen for the rest of the level";
  EXPECT_EQ(store().GetInt("PlayerScore"), 10);
}

// The pulsing GO pad of the barrier drive-off sits on the gas button and stays
// in sight when the full controls come back: a finger on it must reach the gas.
TEST_F(HaulsteadTest, TheGoPadOverTheGasLetsTouchesThroughToIt) {
  Launch(10, false);
  e().Step();
  engine::GameObject* gas = e().FindByPath("RCCCanvas/WithoutRacebuttons/Gas");
  engine::GameObject* pad = e().FindByPath("RCCCanvas/Racebutton/Pad");
  ASSERT_TRUE(gas && pad);
  pad->SetActive(true);
  const engine::ScreenSize screen{1280, 720};
  const auto at = engine::LayoutRect(*gas, screen);
  ASSERT_TRUE(at);
  const auto hit = engine::RaycastWidgets(e(), screen, at->x + at->width / 2, at->y + at->height / 2);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->handler, gas);
}



// Taps as a finger gives them, at the controls' places on screen.
class PlayerTapsTest : public HaulsteadTest {
 protected:
  engine::PlayerInput& input() { return engine::PlayerInput::Of(e()); }
  // A fresh game offline, with an ad network that waits to be stepped.
  void Quiet() {
    folders.emplace_back();
    game::app::GameConfig config;
    config.assetsPath = GAME_SOURCE_DIR "/assets";
    config.dataDir = folders.back().path();
    config.logToStdout = false;
    config.overrides = {"device.internet=false", "sdk.mediation.manual=true"};
    built = game::app::CreateGame(config);
    ASSERT_TRUE(built.errors.empty());
  }
  // Runs until the object at path can be tapped, then taps it; false after 30 s.
  bool TapWhenReady(const std::string& path) {
    for (int frame = 0; frame < 1800; ++frame) {
      if (engine::GameObject* o = e().Find(path); o && input().TouchPoint(*o)) return input().Tap(*o);
      e().Step();
    }
    return false;
  }
};

TEST_F(PlayerTapsTest, AfterAWinPauseAndResumeAreIgnoredAndTheTwoNextButtonsLeaveOnce) {
  Launch(2, false);
  e().RunFor(1);
  GameController* gc = GameController::instance.get();
  ASSERT_NE(gc, nullptr);
  gc->newsuccess();
  gc->OnPauseTap();
  EXPECT_FALSE(gc->pausedPanel && gc->pausedPanel->activeInHierarchy()) << "no pause once the level is won";
  EXPECT_NE(e().time().timeScale, 0);
  gc->OnResumeTap();
  EXPECT_FALSE(gc->loadingRunning()) << "nothing to resume";

  // The success dialog's Next and the completion panel's Next, one tap on each.
  gc->OnNextTap();
  if (auto* canvas = game::CanvasManager::instance.get()) canvas->OnNextTap();
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 3) << "one tap leaves the level, the other is ignored";
}

TEST_F(PlayerTapsTest, ALockedModeOpensOnlyThroughItsVideo) {
  ASSERT_NO_FATAL_FAILURE(Quiet());
  ASSERT_EQ(e().LoadSceneNow("1"), "");
  ASSERT_TRUE(TapWhenReady("Canvas/WelcomePanel/Card/Claim")) << "a fresh store opens on the welcome panel";
  ASSERT_TRUE(TapWhenReady("Canvas/MainPanel/Play"));
  for (int frame = 0; frame < 1800 && !e().Find("Canvas/ModePanel/BikeTransport/Lock"); ++frame) e().Step();
  e().RunFor(1);
  engine::GameObject* lock = e().Find("Canvas/ModePanel/BikeTransport/Lock");
  ASSERT_NE(lock, nullptr);
  ASSERT_TRUE(lock->activeInHierarchy()) << "bike transport starts locked";
  // A finger on the cover's corner, away from its video button.
  const auto rect = engine::LayoutRect(*lock, input().screen());
  ASSERT_TRUE(rect);
  input().PointerDown(7, rect->x + 4, rect->y + 4);
  input().PointerUp(7, rect->x + 4, rect->y + 4);
  e().RunFor(3);
  EXPECT_NE(store().GetString("Mode"), "BikeT_Mode_") << "the tap on the lock opened the locked mode";
  engine::GameObject* bikePage = e().FindByPath("Canvas/BikePage");
  EXPECT_FALSE(bikePage && bikePage->activeInHierarchy());
  EXPECT_TRUE(e().Find("Canvas/ModePanel/BikeTransport/Lock/Watch")) << "the video stays on offer";
}

TEST_F(PlayerTapsTest, NewModesShowsOnlyWhileAModeIsLocked) {
  for (bool unlocked : {false, true}) {
    SCOPED_TRACE(unlocked ? "both modes unlocked" : "modes locked");
    ASSERT_NO_FATAL_FAILURE(Quiet());
    if (unlocked) {
      store().SetInt("SecondMode", 1);
      store().SetInt("ThirdMode", 1);
    }
    ASSERT_EQ(e().LoadSceneNow("1"), "");
    ASSERT_TRUE(TapWhenReady("Canvas/WelcomePanel/Card/Claim")) << "a fresh store opens on the welcome panel";
    for (int frame = 0; frame < 1800 && !e().Find("Canvas/MainPanel/Play"); ++frame) e().Step();
    e().RunFor(1);
    engine::GameObject* badge = e().FindByPath("Canvas/MainPanel/NewModes");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->activeSelf(), !unlocked);
  }
}

}  // namespace
