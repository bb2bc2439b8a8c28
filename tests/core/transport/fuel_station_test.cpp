// The fuel station, the barriers with their drive-off, and the small
// actions of the transport controller.
#include "ads/behaviours/adscaller.h"
#include "ads/behaviours/main_ads_manager_controller.h"
#include "ads/config/ad_ids.h"
#include "core/progress/global_scripts.h"
#include "platform/sdk/simulated_ad_mediation.h"
#include "platform/ui/animator.h"
#include "platform/ui/graphic.h"
#include "tests/core/transport/transport_fixture.h"

namespace {

using engine::AdFormat;
using game::GlobalScripts;

// MakeAds registers this id as the rewarded unit, and the simulated mediation is then told to
// load, show and pay the same id, so both sides speak of one video.
constexpr const char* kVideo = "video-unit";

// Builds a station around the transport controller and plays its videos by hand. A test calls
// BuildStation first, then MakeAds if it needs a video; without MakeAds there is no orchestrator
// and sim stays null, so WatchVideo must not be called.
class FuelStationTest : public transport_test::TransportTest {
 protected:
  // The coins are saved before Build, and Start comes last, so the controller starts with its
  // balance, widgets and car already in place.
  void BuildStation(int coins, float fuel = 0) {
    store().SetInt("PlayerScore", coins);
    Build();
    c->pumpRefilBtn = Widget<engine::Button>("Buy");
    c->watchVideoFuel = Widget<engine::Button>("Video");
    c->stopBtn = Widget<engine::Button>("Stop", false);
    c->DriveBtn = Widget<engine::Button>("Drive");
    c->FuelFill = Widget<engine::Slider>("PumpFill");
    // The pump slider ends at 62, the units one level allows, so a finished refuel fills it
    // exactly. The gauge below ends at 100 because it shows the car's whole tank.
    c->FuelFill->maxValue = 62;
    c->fuelBar = Widget<engine::Slider>("Gauge");
    c->fuelBar->maxValue = 100;
    c->meterFuel = TextObject("Meter");
    c->moneyConsumed = TextObject("Money");
    c->audioSource = Object("Pump")->AddComponent<engine::AudioSource>();
    car = MakeCar(fuel);
    car->rigidbody()->SetIsKinematic(true);  // held at the pump
    Start();
  }
  // Game time from now, in simulated frames.
  void Run(double seconds) { engine.RunGameTime(seconds); }
  bool Shown(const engine::Ref<engine::Button>& b) const { return b->gameObject().activeSelf(); }

  // The ad driver and orchestrator with a rewarded video ready.
  void MakeAds() {
    // The unit ids are set before the ad components exist, so that they are there whenever those
    // components first read them.
    game::AdIDs::set_RewardedAdUnitId(kVideo);
    game::AdIDs::set_InterstitialAdUnitId("inter-unit");
    Object("AdsCaller")->AddComponent<game::Adscaller>();
    Object("Orchestrator")->AddComponent<game::MainAdsManagerController>();
    // A few frames let both components start before the load is completed; the step after it
    // delivers the result.
    engine.RunFrames(3);
    sim = dynamic_cast<engine::SimulatedAdMediation*>(engine.Service<engine::AdMediation>());
    sim->CompleteLoad(AdFormat::Rewarded, kVideo);
    engine.Step();
  }
  // Plays a whole video. The reward is granted in both cases and only the paid impression depends
  // on the argument, so a test can tell which of the two signals starts the refuel. The impression
  // comes before the close, while the video is still up.
  void WatchVideo(bool paid) {
    sim->Display(AdFormat::Rewarded, kVideo);
    sim->GrantReward(AdFormat::Rewarded, kVideo);
    engine.Step();
    if (paid) sim->PayRevenue(AdFormat::Rewarded, kVideo);
    sim->Close(AdFormat::Rewarded, kVideo);
    engine.Step();
  }

  engine::CarController* car = nullptr;
  engine::SimulatedAdMediation* sim = nullptr;
};

TEST_F(FuelStationTest, SixtyTwoCoinsBuySixtyTwoUnitsOverOneSecondAndSixtyOneSteps) {
  BuildStation(62);
  c->FuelBuyCoins();
  EXPECT_FALSE(Shown(c->pumpRefilBtn));
  EXPECT_FALSE(Shown(c->watchVideoFuel));
  EXPECT_TRUE(Shown(c->stopBtn));
  c->FuelBuyCoins();  // a second tap adds no second repetition
  Run(1 + 61 * 0.2 - 0.05);
  EXPECT_EQ(c->n, 61);
  EXPECT_EQ(store().GetInt("PlayerScore"), 1);
  Run(0.1);
  EXPECT_EQ(c->n, 62);
  EXPECT_EQ(store().GetInt("PlayerScore"), 0);
  EXPECT_EQ(keeper->score, 0) << "the keeper holds the same balance";
  EXPECT_FLOAT_EQ(car->fuelTank, 62);
  EXPECT_FLOAT_EQ(c->FuelFill->value(), 62);
  EXPECT_EQ(c->meterFuel->text, "62");
  EXPECT_EQ(c->moneyConsumed->text, "62");
  EXPECT_EQ(c->earning->text, "0");
  // The finished refuel brings the buy button back but leaves it disabled, so visible and usable
  // have to be checked separately.
  EXPECT_TRUE(Shown(c->pumpRefilBtn));
  EXPECT_FALSE(c->pumpRefilBtn->interactable);
  EXPECT_FALSE(c->watchVideoFuel->interactable);
  EXPECT_FALSE(Shown(c->stopBtn));
  Run(3);
  EXPECT_EQ(c->n, 62) << "the refuel stops at 62";
  c->FuelBuyCoins();  // with coins back, a level still allows 62 units in all
  store().SetInt("PlayerScore", 100);
  c->FuelBuyCoins();
  Run(3);
  EXPECT_EQ(c->n, 62);
  EXPECT_EQ(store().GetInt("PlayerScore"), 100);
}

// One coin below the price of a full refuel. The purchase is refused as a whole: no part of the 61
// coins is taken and the buttons stay as they were.
TEST_F(FuelStationTest, SixtyOneCoinsOnlyShowTheNotice) {
  BuildStation(61);
  c->FuelBuyCoins();
  Run(3);
  EXPECT_TRUE(c->notEnoughCoins->activeSelf());
  EXPECT_EQ(c->n, 0);
  EXPECT_EQ(store().GetInt("PlayerScore"), 61);
  EXPECT_TRUE(Shown(c->pumpRefilBtn));
}

// A tank at or above 62 counts as full, and so does 61.995, which lies within a small tolerance
// below it. The car starts out kinematic, so a cleared flag shows that the cancel itself released
// it.
TEST_F(FuelStationTest, AFullTankCancelsAtOnceAndReleasesTheCar) {
  for (float fuel : {62.0f, 61.995f, 70.0f}) {
    SCOPED_TRACE(fuel);
    BuildStation(100, fuel);
    c->FuelBuyCoins();
    EXPECT_FALSE(car->rigidbody()->isKinematic());
    EXPECT_FALSE(c->isFuelling);
    Run(2);
    EXPECT_EQ(c->n, 0);
    EXPECT_EQ(store().GetInt("PlayerScore"), 100);
  }
}

TEST_F(FuelStationTest, ACoinRefuelStoppedAfterTwentyUnitsIsFinishedByAVideo) {
  BuildStation(100);
  MakeAds();
  c->FuelBuyCoins();
  // Unit 20 falls at 1 + 19 * 0.2 = 4.8 s and unit 21 at 5.0 s, so stopping at 4.9 s leaves 20
  // units and 100 - 20 = 80 coins.
  Run(1 + 19 * 0.2 + 0.1);
  ASSERT_EQ(c->n, 20);
  c->StopFueling();
  Run(1);
  EXPECT_EQ(c->n, 20);
  EXPECT_EQ(store().GetInt("PlayerScore"), 80);
  EXPECT_TRUE(c->pumpRefilBtn->interactable);

  // The video continues from the units already filled: 42 are missing, and the last of them comes
  // 1 + 41 * 0.2 = 9.2 s after the start. The drive button is locked for that time and freed at
  // the end.
  c->FuelFillBtn();
  EXPECT_FALSE(c->NoAdPanel->activeSelf());
  WatchVideo(true);
  EXPECT_FALSE(c->DriveBtn->interactable);
  Run(1 + 41 * 0.2 + 0.1);
  EXPECT_EQ(c->n, 62);
  EXPECT_FLOAT_EQ(car->fuelTank, 62);
  EXPECT_EQ(store().GetInt("PlayerScore"), 80) << "the video units cost nothing";
  EXPECT_TRUE(c->DriveBtn->interactable);
  EXPECT_FALSE(c->pumpRefilBtn->interactable);
  EXPECT_FALSE(c->watchVideoFuel->interactable);
  // The controller has dropped its subscription by now; one left behind would let a later video
  // start another refuel.
  EXPECT_EQ(game::MainAdsManagerController::videocomplete.Count(), 0u);
}

TEST_F(FuelStationTest, TheVideoRefuelStartsOnlyOnThePaidImpression) {
  BuildStation(0, 10);
  MakeAds();
  c->FuelFillBtn();
  WatchVideo(false);
  Run(3);
  EXPECT_EQ(c->n, 0) << "a video closed without its paid impression grants nothing";
  // The second showing gets a newly completed load before the button asks for it.
  sim->CompleteLoad(AdFormat::Rewarded, kVideo);
  engine.Step();
  c->FuelFillBtn();
  WatchVideo(true);
  // Only the first unit fits into 1.1 s, since the second is due at 1.2 s. A count of 1 also shows
  // that the earlier unpaid video left no second refuel running.
  Run(1.1);
  EXPECT_EQ(c->n, 1);
}

TEST_F(FuelStationTest, AVideoPaidAfterTheStationIsGoneReachesNothing) {
  BuildStation(0, 10);
  MakeAds();
  c->FuelFillBtn();
  // Destroying the controller must also remove its handler from the static videocomplete event,
  // which outlives it. The paid impression below then finds no listener, and the car, which still
  // exists, keeps its 10 units.
  engine.Destroy(&c->gameObject());  // the level is left while the video plays
  engine.Step();
  EXPECT_EQ(game::MainAdsManagerController::videocomplete.Count(), 0u);
  WatchVideo(true);
  engine.RunGameTime(2);
  EXPECT_FLOAT_EQ(car->fuelTank, 10);
  EXPECT_EQ(logs.Errors(), std::vector<std::string>{});
}

TEST_F(FuelStationTest, WithoutAVideoTheNoticeShowsForOneSecond) {
  BuildStation(0, 10);
  c->FuelFillBtn();  // no orchestrator in the scene
  EXPECT_TRUE(c->NoAdPanel->activeSelf());
  Run(0.9);
  EXPECT_TRUE(c->NoAdPanel->activeSelf());
  Run(0.2);
  EXPECT_FALSE(c->NoAdPanel->activeSelf());
}

TEST_F(FuelStationTest, StoppingAVideoRefuelLetsTheCarDriveOff) {
  BuildStation(0, 10);
  MakeAds();
  c->FuelFillBtn();
  WatchVideo(true);
  Run(2);
  // Stopping has to free the drive button, which a video refuel locks; otherwise the car would
  // stay held at the pump.
  c->StopFueling();
  EXPECT_TRUE(c->DriveBtn->interactable);
  c->Drive();
  EXPECT_FALSE(car->rigidbody()->isKinematic());
  EXPECT_TRUE(car->engineRunning);
  EXPECT_FLOAT_EQ(car->fuelInput, 1);
  EXPECT_FLOAT_EQ(car->check, 0);
  EXPECT_EQ(c->meterFuel->text, "0");
  // The count is read here instead of being written out, because the 2 s run ends right where a
  // unit is due (1 + 5 * 0.2) and frame rounding decides whether it is included.
  const int units = c->n;
  Run(2);
  EXPECT_EQ(c->n, units) << "driving off cancels the filling";
}

TEST_F(FuelStationTest, TheGaugeFollowsTheCarAndAMissingCarIsNoFault) {
  BuildStation(0, 33);
  engine.Step();
  EXPECT_FLOAT_EQ(c->fuelBar->value(), 33);
  // With the car destroyed, the frames exercise the per-frame gauge update and the calls after
  // them the button handlers; none of them may log an error.
  engine.Destroy(&car->gameObject());
  engine.RunFrames(3);
  c->FuelBuyCoins();
  c->Drive();
  controls->RCCcanvasoff();
  EXPECT_TRUE(logs.Errors().empty());
}

// The cut scene waits between 17.1 and 17.3 s. The time scale is zero throughout, so a wait on
// game time would never end and the level would not be won.
TEST_F(FuelStationTest, TheRefuelCutSceneEndsInTheWinAfterItsRealTimeWait) {
  BuildStation(0);
  c->StartCoroutine("Fuelfilling");
  EXPECT_TRUE(c->fuelfilling->activeSelf());
  engine.time().timeScale = 0;
  engine.RunFor(17.1);
  EXPECT_FALSE(c->levelWon());
  engine.RunFor(0.2);
  EXPECT_FALSE(c->fuelfilling->activeSelf());
  EXPECT_TRUE(c->levelWon());
}

// Uses the station's set-up for the barrier tests, which need the same controller, car and start
// order.
class BarrierTest : public FuelStationTest {};

// Each case runs one barrier on one level. The level selects the plank and the finish camera, the
// bike flag keeps the driving camera hidden, and level 3 leaves the controls canvas hidden for
// either barrier.
TEST_F(BarrierTest, EachBarrierShowsItsLevelsPlankAndDrivesOffAfterItsRealTimeWait) {
  struct Case {
    int level;
    bool upper;
    int plank;  // index into the controls' planks, -1 none
    bool bike;
    const char* finishCamera;  // hidden at the end, or ""
    bool controlsShown;
  };
  const Case cases[] = {
      {0, true, 0, false, "FinishCamra", true},   {7, true, 0, false, "", true},
      {10, true, 2, false, "FinishCamraLvl11", true}, {3, true, -1, false, "", false},
      {0, false, 1, false, "FinishCamra", true},  {10, false, 3, false, "FinishCamraLvl11", true},
      {3, false, -1, true, "", false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE("level " + std::to_string(k.level) + (k.upper ? " upper" : " lower") + (k.bike ? " bike" : ""));
    // The level and the bike flag are static, so each pass sets both before the station is built
    // and started.
    GlobalScripts::CurrLevelIndex = k.level;
    GlobalScripts::bikelevel = k.bike;
    BuildStation(0, 10);
    c->FinishCamra = Object("FinishCamra");
    c->FinishCamraLvl11 = Object("FinishCamraLvl11");
    c->WithoutRacebuttons = Object("Full");
    c->Racebutton = Object("Race");
    // The animators start disabled, and the canvas and camera below start hidden, so that finding
    // them on later proves the sequence switched them.
    c->Racebutton->AddComponent<engine::Animator>()->SetEnabled(false);
    c->BottumBarrier = Object("Bottom");
    c->BottumBarrier->AddComponent<engine::Animator>()->SetEnabled(false);
    controls->Gasbutton->gameObject().AddComponent<engine::Image>();
    controls->leftbtn->pressing = controls->rigjtbtn->pressing = true;
    controls->RCCcanvas->SetActive(false);
    controls->RCCcamrea->SetActive(false);
    const engine::Ref<engine::GameObject> planks[] = {controls->truckPlankuper, controls->truckPlanklower,
                                                      controls->truck2upperplank, controls->truck2lowerplank};
    if (k.upper)
      c->UperBarriercontroller();
    else
      c->LowerBarriercontroller();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(planks[i]->activeSelf(), i == k.plank) << "plank " << i;
    EXPECT_EQ(!controls->leftbtn->pressing, k.upper) << "the upper barrier releases the steering at once";
    if (!k.upper) { EXPECT_TRUE(c->BottumBarrier->GetComponent<engine::Animator>()->enabled()); }
    engine.time().timeScale = 0;  // real-time waits run while paused
    // The drive-off presses the gas between 3.4 and 3.6 s of real time, so the button is checked
    // just before and just after.
    engine.RunFor(3.4);
    EXPECT_FALSE(controls->Gasbutton->pressing);
    engine.RunFor(0.2);
    EXPECT_TRUE(controls->Gasbutton->pressing);
    // The upper barrier hides the gas button's image although the button is held down; the lower
    // one leaves it visible.
    EXPECT_EQ(controls->Gasbutton->GetComponent<engine::Image>()->enabled(), !k.upper);
    EXPECT_FALSE(c->WithoutRacebuttons->activeSelf());
    EXPECT_TRUE(c->Racebutton->GetComponent<engine::Animator>()->enabled());
    EXPECT_EQ(controls->RCCcamrea->activeSelf(), !k.bike);
    EXPECT_EQ(c->FinishCamra->activeSelf(), std::string(k.finishCamera) != "FinishCamra");
    EXPECT_EQ(c->FinishCamraLvl11->activeSelf(), std::string(k.finishCamera) != "FinishCamraLvl11");
    EXPECT_EQ(controls->RCCcanvas->activeSelf(), k.controlsShown);
  }
}

TEST_F(BarrierTest, TheSmallActionsSwitchTheirObjects) {
  BuildStation(0);
  c->playercontroller = {Hidden("A"), Hidden("B")};
  c->parkhere = {Object("P1"), Object("P2")};
  c->COntroller();
  c->parkheree();
  for (const auto& o : c->playercontroller) EXPECT_TRUE(o->activeSelf());
  for (const auto& o : c->parkhere) EXPECT_FALSE(o->activeSelf());
  c->RCCbutnScaleup();
  EXPECT_FLOAT_EQ(c->RCCcanvas->transform().localScale().y, 2.25f);
  c->seatbeltonoff();
  c->DelayForReward();
  // Both timers start together. The reward panel is gone by 2.1 s while the seat belt still shows,
  // and the belt is gone by 3.1 s.
  EXPECT_TRUE(c->seatbelt->activeSelf());
  EXPECT_TRUE(c->loadingRewardPanel->activeSelf());
  Run(2.1);
  EXPECT_FALSE(c->loadingRewardPanel->activeSelf());
  EXPECT_TRUE(c->seatbelt->activeSelf());
  Run(1);
  EXPECT_FALSE(c->seatbelt->activeSelf());
}

TEST_F(BarrierTest, TheSecondTruckSequenceHidesItsObjectsInRealTime) {
  BuildStation(0);
  c->truck2 = Object("Truck2");
  c->Gamesound = Object("Music");
  c->ExtraL2Truck = Object("Extra");
  c->cameraanimatorbutton = Object("CameraButton");
  c->Level2();
  engine.time().timeScale = 0;
  engine.RunFor(1.45);
  // The loop below steps frame by frame to stop on the very frame the truck is hidden. The camera
  // button follows only 0.05 s later, and a longer run would step over that gap.
  EXPECT_TRUE(c->truck2->activeSelf());
  while (c->truck2->activeSelf()) engine.Step();
  EXPECT_FALSE(c->Gamesound->activeSelf());
  EXPECT_FALSE(c->ExtraL2Truck->activeSelf());
  EXPECT_TRUE(c->cameraanimatorbutton->activeSelf()) << "0.05 s later";
  engine.RunFor(0.1);
  EXPECT_FALSE(c->cameraanimatorbutton->activeSelf());
  // Without a mission list the sequence logs this line and still hides its objects.
  EXPECT_TRUE(logs.Contains("Level2: no mission list to advance"));
}

}  // namespace
