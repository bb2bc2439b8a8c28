// A full-screen ad takes the game out of the foreground: a level's clock
// loses no time over an interstitial and an app-open ad shown mid-level.
#include <gtest/gtest.h>

#include "ads/behaviours/adscaller.h"
#include "ads/behaviours/app_open_ad_manager.h"
#include "ads/behaviours/internet_ck_handler.h"
#include "ads/behaviours/register_ad_types.h"
#include "app/game_setup.h"
#include "core/transport/time_controller.h"
#include "core/progress/global_scripts.h"
#include "core/progress/modes.h"
#include "platform/sdk/simulated_ad_mediation.h"
#include "platform/store/key_value_store.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AdFormat;

class LevelClockAdsTest : public ::testing::Test {
 protected:
  // The mode flags and level index are static and outlive the test, so they are reset here for
  // whichever test runs next.
  ~LevelClockAdsTest() override {
    game::GlobalScripts::ResetToDefaults();
  }
  testing_support::TempDir dir;
};

// Plays a level until its clock is running and both ads are loaded, shows the ads one after the
// other, then compares three spans: real time, game time and what the level clock lost.
TEST_F(LevelClockAdsTest, TheClockLosesNoTimeOverAnInterstitialAndAnAppOpenAd) {
  game::app::GameConfig config;
  config.assetsPath = GAME_SOURCE_DIR "/assets";
  config.dataDir = dir.path();
  config.logToStdout = false;
  // Filling every request with the device online keeps the wait for both ads from depending on
  // chance.
  config.overrides = {"sdk.mediation.fillRate=1", "device.internet=true"};
  game::app::Game game = game::app::CreateGame(config);
  ASSERT_TRUE(game.errors.empty()) << game.errors.front();
  engine::Engine& e = *game.engine;
  const game::ModeInfo* mode = game::FindMode("CarT_Mode_");
  // Mode and level are set before the scene loads, so its objects find them in place from their
  // first frame.
  e.Service<engine::KeyValueStore>()->SetString("Mode", mode->mode);
  game::ApplyModeFlags(*mode);
  game::GlobalScripts::CurrLevelIndex = 1;
  ASSERT_EQ(e.LoadSceneNow("Haulstead"), "");

  // The ad engine as start-up leaves it: the driver and the guard with its black cover.
  e.Instantiate(*e.LoadResource("AdsCaller"));
  engine::GameObject* guardObject = e.CreateGameObject("InternetCK");
  engine::GameObject* cover = e.CreateGameObject("BlackFScreen");
  cover->transform().SetParent(&guardObject->transform());
  cover->SetActive(false);
  guardObject->AddComponent<game::InternetCK_Handler>()->BlackFScreen = cover;
  e.RunFor(1);  // the SDK is ready
  auto& appOpen = game::AppOpenAdManager::Instance(e);
  appOpen.InitializeAppOpenAds();
  // The test needs the simulator's own call log and ad durations, which the general mediation
  // interface is not used for here.
  auto* sim = dynamic_cast<engine::SimulatedAdMediation*>(e.Service<engine::AdMediation>());
  ASSERT_NE(sim, nullptr);

  // Drive until the clock has run a few seconds and both ads are loaded
  // (the driver uses the stand-in unit without a configuration).
  const std::string unit = e.settings().GetString("ads.adUnitId");
  // The bound of 7200 steps, two minutes at 60 a second, stops an endless wait; the assertions
  // after the loop catch running out.
  for (int i = 0; i < 60 * 120; ++i) {
    const auto* clock = game::TimeController::Instance.get();
    // The clock counts down: with a TotalTime of 100 the loop goes on until less than 97 is left.
    if (clock && clock->timeToCompleteLevel < clock->TotalTime - 3 && appOpen.IsAdAvailable() &&
        sim->IsInterstitialReady(unit))
      break;
    e.Step();
  }
  auto* clock = game::TimeController::Instance.get();
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(appOpen.IsAdAvailable());
  ASSERT_TRUE(sim->IsInterstitialReady(unit));
  // All three starting values are read with no step between them, so the differences below cover
  // the same stretch.
  const float clockBefore = clock->timeToCompleteLevel;
  const double gameBefore = e.time().time, realBefore = e.time().realtimeSinceStartup;

  game::Adscaller::instance->on_pause_AD();
  // The extra half second lets the interstitial finish before the app-open ad is asked for.
  e.RunFor(sim->settings().interstitial.durationSeconds + 0.5);
  appOpen.ShowAdIfAvailable("test");
  e.RunFor(sim->settings().appOpen.durationSeconds + 0.5);
  ASSERT_FALSE(e.applicationInBackground());
  // Exactly one show of each ad proves that the time comparisons below really span two ads.
  EXPECT_EQ(sim->CountCalls("ShowINTER " + unit), 1u);
  EXPECT_EQ(sim->CountCalls("ShowAPPOPEN " + e.settings().GetString("ads.appOpenAdUnitId")), 1u);
  const double gamePassed = e.time().time - gameBefore, realPassed = e.time().realtimeSinceStartup - realBefore;
  // For example, with two ads of 5 seconds each, real time has to run at least 9.9 seconds ahead
  // of game time.
  EXPECT_GE(realPassed - gamePassed, sim->settings().interstitial.durationSeconds +
                                         sim->settings().appOpen.durationSeconds - 0.1)
      << "the game stood still while the ads were up";
  // The tolerance is one and a half frames, 0.025 seconds; a clock that ran on under the ads would
  // be off by whole seconds.
  EXPECT_NEAR(clockBefore - clock->timeToCompleteLevel, gamePassed, 1.5 / 60) << "the clock counted only game time";
  EXPECT_FALSE(game::TimeController::isTimeOver);
}

}  // namespace
