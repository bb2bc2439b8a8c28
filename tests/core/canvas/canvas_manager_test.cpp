#include "core/canvas/canvas_manager.h"

#include "core/parking/levels_manager.h"
#include "core/parking/ui_manager_parking.h"
#include "core/progress/global_scripts.h"
#include "core/transport/game_controller.h"
#include "tests/core/level_screen_fixture.h"

namespace {

using game::CanvasManager;
using game::GlobalScripts;

class CanvasManagerTest : public core_test::LevelScreenTest {
 protected:
  CanvasManager* MakeCanvas() {
    auto* c = Object("Canvas")->AddComponent<CanvasManager>();
    for (auto* field : {&c->pausedPanel, &c->loadingGameplay, &c->LoadingP_Native, &c->interstitial,
                        &c->Rewardpanel, &c->complete_panelButtons, &c->coinanimations, &c->NoAdPanel})
      *field = Object("Panel", nullptr, false);
    c->Rewardpanel->SetActive(true);
    c->loading_Text = TextObject("LoadingText");
    c->rewardtxt = TextObject("RewardText");
    c->rewardVideotext = TextObject("RewardVideoText");
    c->coinsText = TextObject("CoinsText");
    engine.Step();
    return c;
  }
  // A parking controller and a level list of `count` templates.
  game::UI_managerParking* MakeParking(int count) {
    auto* list = Object("LevelsManager")->AddComponent<game::Levels_Manager>();
    engine::GameObject* templates = Object("Templates", nullptr, false);
    for (int i = 0; i < count; ++i) list->Levels.push_back(Object("Level", templates));
    auto* ui = Object("ParkingController")->AddComponent<game::UI_managerParking>();
    ui->Enginebtn = Object("Enginebtn", nullptr, false);
    engine.Step();
    return ui;
  }
};

TEST_F(CanvasManagerTest, TheOfferCountsDownInRealTimeAndStaysAtTwice) {
  auto* canvas = MakeCanvas();
  engine.time().timeScale = 0;
  canvas->startupdatingscore();
  EXPECT_TRUE(logs.Contains("scoreupdating"));
  const int coins = canvas->coins;
  EXPECT_GE(coins, 50);
  EXPECT_LE(coins, 299);
  EXPECT_EQ(canvas->rewardtxt->text, std::to_string(coins));
  struct Step {
    double at;  // real seconds after the start
    int times;
  };
  double now = 0;
  for (const Step& s : {Step{0.5, 6}, Step{2.0, 5}, Step{4.0, 4}, Step{6.5, 3}, Step{7.2, 2}, Step{12, 2}}) {
    RunReal(s.at - now);
    now = s.at;
    SCOPED_TRACE(s.at);
    EXPECT_EQ(canvas->score, s.times * coins);
    EXPECT_EQ(canvas->rewardVideotext->text, std::to_string(s.times * coins));
  }
}

TEST_F(CanvasManagerTest, TheOfferPaysOnceWithOrWithoutTheVideo) {
  MakeAds();
  store().SetInt("PlayerScore", 40);
  MakeKeeper();
  auto* canvas = MakeCanvas();
  canvas->startupdatingscore();
  RunReal(8);  // the offer is down to 2 x coins
  const int offer = 2 * canvas->coins;
  canvas->OnClickWatchVideo(1);
  EXPECT_TRUE(logs.Contains("iffffff conditttiioonn"));
  WatchVideo();
  RunReal(0.6);
  EXPECT_EQ(Saved("PlayerScore"), 40 + offer);
  EXPECT_EQ(canvas->coinsText->text, std::to_string(offer));
  EXPECT_FALSE(canvas->Rewardpanel->activeSelf());
  EXPECT_TRUE(canvas->complete_panelButtons->activeSelf());
  // Taking the base figure afterwards, or the offer again, pays nothing more.
  canvas->updatescoreNOREWARD();
  canvas->updatescore();
  EXPECT_EQ(Saved("PlayerScore"), 40 + offer);

  // Without the video: the base figure, once.
  auto* second = MakeCanvas();
  second->startupdatingscore();
  second->updatescoreNOREWARD();
  second->updatescoreNOREWARD();
  EXPECT_EQ(Saved("PlayerScore"), 40 + offer + second->coins);
}

TEST_F(CanvasManagerTest, CollectingPaysOneHundredFiftyOnceAndAClosedVideoPaysNothing) {
  MakeAds();
  MakeKeeper();
  auto* canvas = MakeCanvas();
  canvas->OnClickWatchVideo(0);
  CloseVideoEarly();
  RunReal(1);
  EXPECT_EQ(Saved("PlayerScore"), 0);
  FillLoads();
  canvas->OnClickWatchVideo(0);
  WatchVideo();
  RunReal(0.6);
  EXPECT_EQ(Saved("PlayerScore"), 150);
  EXPECT_TRUE(canvas->coinanimations->activeSelf());
  canvas->collectcoins();
  EXPECT_EQ(Saved("PlayerScore"), 150);
}

TEST_F(CanvasManagerTest, NoVideoShowsTheNoticeForOneSecondAndALateImpressionPaysNothing) {
  MakeKeeper();  // no ad driver: no video can be shown
  auto* canvas = MakeCanvas();
  canvas->OnClickWatchVideo(0);
  EXPECT_TRUE(logs.Contains("elseiffffff conditttiioonn"));
  EXPECT_TRUE(canvas->NoAdPanel->activeSelf());
  engine.RunGameTime(1.1);
  EXPECT_FALSE(canvas->NoAdPanel->activeSelf());
  game::MainAdsManagerController::videocomplete.Raise();
  RunReal(1);
  EXPECT_EQ(Saved("PlayerScore"), 0);
}

TEST_F(CanvasManagerTest, APaidImpressionAfterTheScreenIsGoneReachesNothing) {
  MakeAds();
  MakeKeeper();
  auto* canvas = MakeCanvas();
  canvas->OnClickWatchVideo(0);
  engine.Destroy(&canvas->gameObject());
  engine.Step();
  WatchVideo();
  RunReal(1);
  EXPECT_EQ(Saved("PlayerScore"), 0);
  EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}

TEST_F(CanvasManagerTest, NextLevelFollowsTheControllerInTheSceneNotTheFlags) {
  struct Case {
    const char* name;
    bool parkingFlag;
    bool parkingController;
    int count;
    int parkingIndex, transportIndex;  // before
    int parkingLo, parkingHi, transportAfter;
  };
  const Case cases[] = {
      {"parking scene", true, true, 20, 19, 4, 20, 20, 4},
      {"parking scene from the count", true, true, 20, 20, 4, 0, 8, 4},
      {"parking scene with the transport flags", false, true, 20, 3, 4, 4, 4, 4},
      {"a short list draws only its levels", true, true, 5, 5, 4, 0, 4, 4},
      {"no controller: the flags, transport", false, false, 0, 3, 4, 3, 3, 5},
      {"no controller: transport from the last level", false, false, 0, 3, 19, 3, 3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalScripts::Parking = c.parkingFlag;
    GlobalScripts::ParkingLevelIndex = c.parkingIndex;
    GlobalScripts::CurrLevelIndex = c.transportIndex;
    game::UI_managerParking* ui = c.parkingController ? MakeParking(c.count) : nullptr;
    auto* canvas = MakeCanvas();
    canvas->OnNextTap();
    canvas->OnNextTap();  // ignored while the bar runs
    EXPECT_GE(GlobalScripts::ParkingLevelIndex, c.parkingLo);
    EXPECT_LE(GlobalScripts::ParkingLevelIndex, c.parkingHi);
    if (c.transportAfter >= 0)
      EXPECT_EQ(GlobalScripts::CurrLevelIndex, c.transportAfter);
    else
      EXPECT_LE(GlobalScripts::CurrLevelIndex, 17);
    engine.Destroy(&canvas->gameObject());
    if (ui) {
      engine.Destroy(&ui->gameObject());
      if (auto* m = game::Levels_Manager::Instance.get()) engine.Destroy(&m->gameObject());
    }
    engine.Step();
  }
}

TEST_F(CanvasManagerTest, LeaveButtonsRunTheirBarAtTimeScaleZeroWithOnePlacementAndTheTimeScaleBackAtTheEnd) {
  struct Case {
    const char* name;
    void (CanvasManager::*tap)();
  };
  const Case cases[] = {
      {"next level", &CanvasManager::OnNextTap},
      {"restart", &CanvasManager::OnRestartTap},
      {"main menu", &CanvasManager::OnMainTap},
  };
  MakeAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Ref<CanvasManager> canvas = MakeCanvas();
    engine.time().timeScale = 0;
    engine.Step();
    ((*canvas).*c.tap)();
    ((*canvas).*c.tap)();  // a double tap runs no second bar
    const core_test::BarTrace trace = RunBar(canvas->loading_Text.get(), canvas->interstitial.get());
    EXPECT_EQ(trace.values.size(), 100u);
    EXPECT_EQ(trace.placements, 1);
    EXPECT_EQ(trace.shownAtPlacement, "59%");
    // 3.6 s, the 2 s break and 2 s, to within a frame at 60 frames a second.
    EXPECT_NEAR(trace.overlaySeconds, 2.0, 1.0 / 60);
    EXPECT_NEAR(trace.seconds, 3.6 + 2.0 + 2.0, 1.0 / 60);
    EXPECT_EQ(engine.time().timeScale, 1);
    if (canvas) engine.Destroy(&canvas->gameObject());
    engine.Step();
  }
}

TEST_F(CanvasManagerTest, ResumeInParkingRunsTheBarWithTheMenuPlacementAndShowsTheEngineButton) {
  MakeAds();
  GlobalScripts::Parking = true;
  auto* ui = MakeParking(20);
  auto* canvas = MakeCanvas();
  canvas->pausedPanel->SetActive(true);
  engine.time().timeScale = 0;
  canvas->OnResumeTap();
  const core_test::BarTrace trace = RunBar(canvas->loading_Text.get(), canvas->interstitial.get());
  EXPECT_EQ(trace.values.size(), 100u);
  EXPECT_EQ(trace.placements, 1);
  EXPECT_EQ(trace.shownAtPlacement, "59%");
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(canvas->loadingGameplay->activeSelf());
  EXPECT_FALSE(canvas->pausedPanel->activeSelf());
  EXPECT_TRUE(ui->Enginebtn->activeSelf());
  // A second pause and resume run again.
  canvas->OnResumeTap();
  EXPECT_TRUE(canvas->leaving());
}

}  // namespace

namespace {

// The menu can load the transport scene with the parking flags still set:
// the canvas acts for the transport controller that is there.
TEST_F(CanvasManagerTest, InTheTransportSceneWithParkingFlagsTheCanvasActsForTheTransportController) {
  GlobalScripts::Parking = true;
  GlobalScripts::CurrLevelIndex = 6;
  GlobalScripts::ParkingLevelIndex = 2;
  auto* gc = Object("Controller", nullptr, false)->AddComponent<game::GameController>();
  gc->UperBArrier = Object("Upper");
  gc->hand = Object("Hand");
  gc->Lowerbarrier = Object("Lower");
  game::GameController::instance = gc;
  auto* canvas = MakeCanvas();
  canvas->OnRestartTap();
  EXPECT_FALSE(gc->UperBArrier->activeSelf());
  EXPECT_FALSE(gc->hand->activeSelf());
  EXPECT_FALSE(gc->Lowerbarrier->activeSelf());
  auto* second = MakeCanvas();
  second->OnNextTap();
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 6) << "the restart holds the scene's one leave guard";
  gc->ReleaseLeave();
  second->OnNextTap();
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 7);
  EXPECT_EQ(GlobalScripts::ParkingLevelIndex, 2);
  game::GameController::instance = nullptr;
}

}  // namespace
