// Every shipped parking level, driven by its own autopilot route in both
// parking modes: the level is won inside its clock allowance, through its
// checkpoint rings, with the vehicle standing inside the marked bay.
#include <cmath>

#include "core/parking/levels_manager.h"
#include "core/parking/parking_clock.h"
#include "core/parking/ui_manager_parking.h"
#include "core/progress/global_scripts.h"
#include "core/rewards/random_gift.h"
#include "platform/media/audio_source.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_pointer.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_controller.h"
#include "tests/core/level_screen_fixture.h"

namespace {

using game::GlobalScripts;

class ParkingLevelsTest : public core_test::LevelScreenTest {
 protected:
  engine::GameObject* Vehicle() {
    if (GlobalScripts::bikelevel) {
      auto* bike = engine::BikeController::Current();
      return bike ? &bike->gameObject() : nullptr;
    }
    auto* car = engine::CarController::Current();
    return car ? &car->gameObject() : nullptr;
  }
};

// The vehicle's centre lies inside the bay floor's rectangle and it points
// along the bay.
void ExpectInsideTheBay(const engine::Transform& vehicle, const engine::Transform& bay) {
  const engine::Vector3 d = vehicle.position() - bay.position();
  const engine::Vector3 along = bay.forward();
  const engine::Vector3 across = bay.right();
  EXPECT_LT(std::fabs(engine::Vector3::Dot(d, along)), 2.9f);
  EXPECT_LT(std::fabs(engine::Vector3::Dot(d, across)), 1.0f);
  EXPECT_GT(engine::Vector3::Dot(vehicle.forward(), along), 0.9f);
}

TEST_F(ParkingLevelsTest, EveryLevelIsWonInsideItsBayAndItsClockInBothModes) {
  for (bool bike : {false, true}) {
    GlobalScripts::Parking = true;
    GlobalScripts::bikelevel = bike;
    GlobalScripts::ParkingLevelIndex = 0;
    ASSERT_EQ(engine.LoadSceneNow("Parking"), "");
    const int count = game::Levels_Manager::LevelCount();
    ASSERT_GE(count, 20);
    for (int level = 0; level < count; ++level) {
      SCOPED_TRACE((bike ? "bike level " : "car level ") + std::to_string(level));
      GlobalScripts::ParkingLevelIndex = level;
      ASSERT_EQ(engine.LoadSceneNow("Parking"), "");
      engine.Step();
      auto* manager = game::Levels_Manager::Instance.get();
      ASSERT_TRUE(manager && manager->currentLevel);
      EXPECT_EQ(manager->level, level);
      auto* clock = manager->currentLevel->GetComponent<game::ParkingClock>();
      ASSERT_TRUE(clock);
      const float allowance = clock->timeToComplete;
      const bool hasRing = manager->currentLevel->transform().Find("CheckpointRing0") != nullptr;
      EXPECT_EQ(hasRing, level >= 3);
      engine.RunGameTime(allowance + 10, 60 * 600);
      auto* ui = game::UI_managerParking::instance.get();
      ASSERT_TRUE(ui);
      EXPECT_TRUE(ui->won());
      EXPECT_FALSE(ui->failedPanel->activeSelf());
      EXPECT_GT(clock->timeLeft, 5.0f) << "the autopilot needs most of the allowance";
      engine::GameObject* vehicle = Vehicle();
      ASSERT_TRUE(vehicle);
      engine::Transform* bay = manager->currentLevel->transform().Find("BayFloor");
      ASSERT_TRUE(bay);
      ExpectInsideTheBay(vehicle->transform(), *bay);
      // Every checkpoint ring on the way was passed (a passed ring goes).
      if (hasRing) { EXPECT_FALSE(manager->currentLevel->transform().Find("CheckpointRing0")); }
    }
  }
}

}  // namespace

namespace {

// A rewarded video asked for on one level and paid after the level has been
// loaded again reaches nothing of the old scene and pays nothing; the new
// scene's screens are the live ones.
TEST_F(ParkingLevelsTest, TheBikeEngineHasASoundToPlay) {
  GlobalScripts::Parking = true;
  GlobalScripts::bikelevel = true;
  GlobalScripts::ParkingLevelIndex = 1;
  ASSERT_EQ(engine.LoadSceneNow("Parking"), "");
  auto* ui = game::UI_managerParking::instance.get();
  ASSERT_TRUE(ui && ui->bikeaudio);
  EXPECT_TRUE(ui->bikeaudio->clip) << "the bike drives in silence";
  EXPECT_TRUE(ui->bikeaudio->loop);
}

TEST_F(ParkingLevelsTest, WhileAPanelIsUpTheHudBehindItTakesNoTaps) {
  GlobalScripts::Parking = true;
  GlobalScripts::bikelevel = false;
  GlobalScripts::ParkingLevelIndex = 1;
  ASSERT_EQ(engine.LoadSceneNow("Parking"), "");
  engine.Step();
  auto* ui = game::UI_managerParking::instance.get();
  ASSERT_TRUE(ui);
  engine::GameObject* pause = engine.FindByPath("Canvas/Pause");
  ASSERT_TRUE(pause);
  const engine::ScreenSize screen{1280, 720};
  const auto at = engine::LayoutRect(*pause, screen);
  ASSERT_TRUE(at);
  const float x = at->x + at->width / 2, y = at->y + at->height / 2;
  auto hit = engine::RaycastWidgets(engine, screen, x, y);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->handler, pause) << "the pause button is tapped while nothing covers it";
  for (engine::GameObject* panel : {ui->failedPanel.get(), ui->CompletedPanel.get(), ui->pausedPanel.get()}) {
    SCOPED_TRACE(panel->name());
    panel->SetActive(true);
    hit = engine::RaycastWidgets(engine, screen, x, y);
    EXPECT_TRUE(!hit || hit->handler != pause) << "a tap on the covered pause button goes through";
    panel->SetActive(false);
  }
}

TEST_F(ParkingLevelsTest, AReloadBeforeTheVideoPaysLeavesNothingToPay) {
  MakeAds();  // the ad driver and orchestrator outlive scene loads
  GlobalScripts::Parking = true;
  GlobalScripts::ParkingLevelIndex = 0;
  ASSERT_EQ(engine.LoadSceneNow("Parking"), "");
  engine.Step();
  const engine::Ref<game::UI_managerParking> first = game::UI_managerParking::instance;
  auto* gift = engine.FindObjectOfType<game::RandomGift>(true);
  ASSERT_TRUE(gift);
  gift->Watchvideo_SecondMode();
  ASSERT_TRUE(logs.Contains("iffffff conditttiioonn"));
  ASSERT_EQ(engine.LoadSceneNow("Parking"), "");
  engine.Step();
  EXPECT_FALSE(first);
  EXPECT_TRUE(game::UI_managerParking::instance);
  logs.Clear();
  WatchVideo();
  RunReal(3);
  EXPECT_EQ(Saved("PlayerScore"), 0);
  EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}

}  // namespace
