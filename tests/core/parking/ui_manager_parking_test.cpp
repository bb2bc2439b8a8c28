#include "core/parking/ui_manager_parking.h"

#include "core/parking/levels_manager.h"
#include "core/parking/parking_clock.h"
#include "core/progress/global_scripts.h"
#include "levels/checks/rotate_check_point.h"
#include "tests/core/level_screen_fixture.h"

namespace {

using game::GlobalScripts;
using game::UI_managerParking;

class UIManagerParkingTest : public core_test::LevelScreenTest {
 protected:
  // The controller with every object it switches, and a level list of `levels` templates.
  UI_managerParking* MakeController(int levels = 20) {
    auto* list = Object("LevelsManager")->AddComponent<game::Levels_Manager>();
    engine::GameObject* templates = Object("Templates", nullptr, false);
    for (int i = 0; i < levels; ++i) list->Levels.push_back(Object("Level" + std::to_string(i), templates));
    auto* c = Object("ParkingController")->AddComponent<UI_managerParking>();
    for (auto* field : {&c->RccCanvas, &c->BikeCanvas, &c->RccCamera, &c->bikeCamera, &c->Enginebtn,
                        &c->ControllerPanel, &c->pausedPanel, &c->CompletedPanel, &c->randomReward,
                        &c->loadingGameplay, &c->LoadingP_Native, &c->interstitial})
      *field = Object("Panel", nullptr, false);
    c->loading_Text = TextObject("LoadingText");
    return c;
  }
};

TEST_F(UIManagerParkingTest, TheFirstLevelShowsTheControlsPanelLaterOnesTheEngineButton) {
  struct Case {
    int index;
    bool engineButton;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{7, true}}) {
    SCOPED_TRACE(c.index);
    GlobalScripts::ParkingLevelIndex = c.index;
    auto* ui = MakeController();
    engine.Step();
    EXPECT_EQ(ui->levels, c.index);
    EXPECT_EQ(ui->Enginebtn->activeSelf(), c.engineButton);
    EXPECT_EQ(ui->ControllerPanel->activeSelf(), !c.engineButton);
    EXPECT_TRUE(ui->RccCamera->activeSelf());
    engine.Destroy(&ui->gameObject());
    engine.Step();
  }
}

TEST_F(UIManagerParkingTest, CameraAndControlsFollowTheVehicleKind) {
  for (bool bike : {false, true}) {
    SCOPED_TRACE(bike ? "bike" : "car");
    GlobalScripts::bikelevel = bike;
    auto* ui = MakeController();
    engine.Step();
    engine::GameObject* camera = bike ? ui->bikeCamera.get() : ui->RccCamera.get();
    engine::GameObject* other = bike ? ui->RccCamera.get() : ui->bikeCamera.get();
    engine::GameObject* controls = bike ? ui->BikeCanvas.get() : ui->RccCanvas.get();
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_FALSE(other->activeSelf());
    ui->canvason();
    EXPECT_TRUE(controls->activeSelf());
    ui->canvasoff();
    ui->cameraoff();
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(camera->activeSelf());
    ui->StartDriving();
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(ui->Enginebtn->activeSelf());
    engine.Destroy(&ui->gameObject());
    engine.Step();
  }
}

TEST_F(UIManagerParkingTest, PauseHidesTheControlsAndResumeBringsBackOnlyTheEngineButton) {
  GlobalScripts::ParkingLevelIndex = 2;
  auto* ui = MakeController();
  engine.Step();
  ui->StartDriving();
  ui->OnPauseTap();
  engine.Step();
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_TRUE(ui->pausedPanel->activeSelf());
  EXPECT_FALSE(ui->RccCanvas->activeSelf());
  EXPECT_FALSE(ui->Enginebtn->activeSelf());
  ui->onresume();
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(ui->pausedPanel->activeSelf());
  EXPECT_TRUE(ui->Enginebtn->activeSelf());
  EXPECT_FALSE(ui->RccCanvas->activeSelf());
}

TEST_F(UIManagerParkingTest, AFinishedLevelHasNothingToPauseOrResume) {
  for (bool timeUp : {false, true}) {
    SCOPED_TRACE(timeUp ? "out of time" : "won");
    GlobalScripts::ParkingLevelIndex = 3;
    auto* ui = MakeController();
    engine.Step();
    if (timeUp)
      ui->OnTimeUp();
    else
      ui->newsuccess();
    const float scale = timeUp ? 0.0f : 1.0f;
    EXPECT_EQ(engine.time().timeScale, scale);
    ui->OnPauseTap();
    EXPECT_FALSE(ui->pausedPanel->activeSelf());
    ui->onresume();
    EXPECT_FALSE(ui->Enginebtn->activeSelf());
    EXPECT_EQ(engine.time().timeScale, scale);
    ui->OnTimeUp();  // after a win the clock fails nothing
    if (!timeUp) { EXPECT_FALSE(logs.Contains("parking: time is up")); }
    engine.time().timeScale = 1;
    engine.Destroy(&ui->gameObject());
    if (auto* m = game::Levels_Manager::Instance.get()) engine.Destroy(&m->gameObject());
    engine.Step();
  }
}

TEST_F(UIManagerParkingTest, AWinPaysOnceAndUnlocksInTheModesOwnKey) {
  struct Case {
    const char* name;
    bool bike;
    int played, saved, stored;
  };
  const Case cases[] = {
      {"car, highest level", false, 4, 4, 5},
      {"bike, highest level", true, 4, 4, 5},
      {"car, last level stores the count", false, 19, 19, 20},
      {"bike, the count put back", true, 20, 20, 19},
      {"car, replay", false, 1, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalScripts::bikelevel = c.bike;
    GlobalScripts::ParkingLevelIndex = c.played;
    const char* key = c.bike ? "ParkingLevelIndexBike" : "ParkingLevelIndex";
    const char* otherKey = c.bike ? "ParkingLevelIndex" : "ParkingLevelIndexBike";
    store().SetInt(key, c.saved);
    store().SetInt(otherKey, 3);
    store().SetInt("PlayerScore", 1000);
    auto* ui = MakeController(20);
    engine.Step();
    ui->newsuccess();
    ui->newsuccess();
    EXPECT_TRUE(ui->CompletedPanel->activeSelf());
    EXPECT_EQ(Saved(key), c.stored);
    EXPECT_EQ(Saved(otherKey), 3);
    EXPECT_EQ(Saved("PlayerScore"), 1150);
    const int award = Saved("PlayerScoreUI");
    EXPECT_GE(award, 100);
    EXPECT_LE(award, 249);
    engine.Destroy(&ui->gameObject());
    if (auto* m = game::Levels_Manager::Instance.get()) engine.Destroy(&m->gameObject());
    engine.Step();
  }
}

TEST_F(UIManagerParkingTest, NoLevelTemplatesKeepTheProgress) {
  store().SetInt("ParkingLevelIndex", 0);
  auto* ui = MakeController(0);
  engine.Step();
  ui->newsuccess();
  EXPECT_EQ(Saved("ParkingLevelIndex"), 0);
  EXPECT_TRUE(logs.Contains("no parking levels: progress kept"));
}

TEST_F(UIManagerParkingTest, LeaveActionsRunTheirBarAtTimeScaleZeroWithOnePlacementAtTheBreak) {
  struct Case {
    const char* name;
    void (UI_managerParking::*tap)();
    int nextIndex;
  };
  const Case cases[] = {
      {"next level", &UI_managerParking::OnNextTap, 6},
      {"restart", &UI_managerParking::OnRestartTap, 5},
      {"main menu", &UI_managerParking::OnMainTap, 5},
  };
  MakeAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalScripts::ParkingLevelIndex = 5;
    auto* ui = MakeController();
    engine.Step();
    ui->OnPauseTap();
    engine.Step();
    (ui->*c.tap)();
    (ui->*c.tap)();  // a double tap is ignored
    EXPECT_EQ(GlobalScripts::ParkingLevelIndex, c.nextIndex);
    EXPECT_TRUE(ui->loadingGameplay->activeSelf());
    const core_test::BarTrace trace = RunBar(ui->loading_Text.get(), ui->interstitial.get());
    EXPECT_EQ(trace.values.size(), 100u);
    EXPECT_EQ(trace.values.front(), "0%");
    EXPECT_EQ(trace.values.back(), "99%");
    EXPECT_EQ(trace.placements, 1);
    EXPECT_EQ(trace.shownAtPlacement, "59%");
    // 3.6 s, the 2 s break and 2 s, to within a frame at 60 frames a second.
    EXPECT_NEAR(trace.overlaySeconds, 2.0, 1.0 / 60);
    EXPECT_NEAR(trace.seconds, 3.6 + 2.0 + 2.0, 1.0 / 60);
    EXPECT_EQ(engine.time().timeScale, 1);
    // The last step asked for a scene load; whatever it left is cleared.
    if (engine::Ref<UI_managerParking> alive = UI_managerParking::instance) engine.Destroy(&alive->gameObject());
    if (auto* m = game::Levels_Manager::Instance.get()) engine.Destroy(&m->gameObject());
    engine.Step();
  }
}

}  // namespace

namespace {

// The parking checkpoint ring spawns a random one of the controller's first
// two pop-up templates at its places: with fewer it takes what exists, or
// nothing, and never fails.
TEST_F(UIManagerParkingTest, ACheckpointPopUpIsOneOfTheFirstTwoTemplatesOrNone) {
  struct Case {
    const char* name;
    int templates;
    int spawned;
  };
  for (const Case& c : {Case{"none", 0, 0}, Case{"one", 1, 1}, Case{"three", 3, 1}}) {
    SCOPED_TRACE(c.name);
    auto* ui = MakeController();
    engine::GameObject* holder = Object("Popups", nullptr, false);
    ui->checkpoints.clear();
    for (int i = 0; i < c.templates; ++i) ui->checkpoints.push_back(Object("Popup" + std::to_string(i), holder));
    ui->EmojiClonePosition = &Object("Place")->transform();
    engine.Step();
    for (int ring = 0; ring < 6; ++ring)
      Object("Ring")->AddComponent<game::RotateCheckPoint>()->Checkpointparking();
    engine.Step();
    const engine::Transform& place = *ui->EmojiClonePosition;
    EXPECT_EQ(place.childCount(), 6 * c.spawned);
    for (int i = 0; i < place.childCount(); ++i)
      EXPECT_NE(place.GetChild(i)->gameObject().name().rfind("Popup2", 0), 0u) << "the third template is never drawn";
    engine.Destroy(&ui->gameObject());
    engine.Destroy(&place.gameObject());
    if (auto* m = game::Levels_Manager::Instance.get()) engine.Destroy(&m->gameObject());
    engine.Step();
  }
}

}  // namespace

namespace {

TEST_F(UIManagerParkingTest, TheClockStartsWithTheEngineCountsInGameTimeAndFailsTheLevelAtZero) {
  auto* ui = MakeController();
  ui->clockText = TextObject("Clock");
  ui->failedPanel = Object("Failed", nullptr, false);
  auto* clock = Object("Level")->AddComponent<game::ParkingClock>();
  clock->timeToComplete = 30;
  engine.Step();
  EXPECT_EQ(ui->clockText->text, "0:30");
  engine.RunGameTime(10);  // reading the first level's help
  EXPECT_EQ(ui->clockText->text, "0:30");
  ui->StartDriving();
  engine.RunGameTime(5.1);
  EXPECT_EQ(ui->clockText->text, "0:25");
  ui->OnPauseTap();
  RunReal(20);
  EXPECT_EQ(ui->clockText->text, "0:25");
  ui->onresume();
  engine.RunGameTime(25);
  EXPECT_TRUE(ui->timedOut());
  EXPECT_TRUE(ui->failedPanel->activeSelf());
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_EQ(ui->clockText->text, "0:00");
  EXPECT_EQ(logs.Count("parking: time is up"), 1);
}

}  // namespace
