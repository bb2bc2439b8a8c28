/*
 * These tests play the level endings from the moment a vehicle enters a zone, or an ending is
 * called directly, up to the point where the zone has gone or the win is paid. Most of them set
 * the static level index and bike flag first, create the zone and car in the same place so that
 * the trigger fires, and then advance real seconds with time scale 0. Timing is checked by looking
 * just before and just after the expected moment. Results are read from named scene objects, the
 * body of the latest car, the log and the coins in the store. The parking tests use their own
 * manager and a recorder for analytics events instead of the transport controller.
 */
#include "levels/checks/in_truck_check.h"
#include "levels/finish/complete_point.h"
#include "levels/finish/finish.h"
#include "levels/finish/finish_parking.h"
#include "levels/finish/second_finish.h"
#include "levels/objectives/activity.h"
#include "ads/config/ad_ids.h"
#include "core/parking/ui_manager_parking.h"
#include "platform/sdk/analytics.h"
#include "tests/levels/level_test_fixture.h"

namespace level_test {
namespace {

using game::GlobalScripts;

class FinishTest : public LevelTest {
 protected:
  // The controller objects have to exist before Enter, which switches the camera of the controls
  // and leaves the zone to work with the rest.
  FinishTest() { MakeController(); }
  // A car standing in a Finish zone for the level index, reported after one step.
  game::Finish* Enter(int levelIndex, bool bike = false) {
    // The level index and the bike flag are set before the zone exists, so the zone sees them from
    // its first frame.
    GlobalScripts::CurrLevelIndex = levelIndex;
    GlobalScripts::bikelevel = bike;
    finish = Zone<game::Finish>({0, 1, 0});
    mark = &Obj("Mark", true, {5, 1, 8})->transform();
    mark->SetEulerAngles({0, 90, 0});
    finish->carposition = mark;
    finish->checkpoint = Part("checkpoint", true);
    // The car is created at the zone's centre and overlaps the trigger at once, so entry happens
    // within the three frames without any driving.
    car = Car({0, 1, 0});
    engine.RunFrames(3);
    ui->RCCcamrea->SetActive(false);  // as the controls left it for the vehicle kind
    return finish;
  }
  // Car makes its body without gravity, so straight after entry it is the kinematic flag that
  // shows the freeze.
  bool Frozen() const { return body->isKinematic() && !body->useGravity(); }
  game::Finish* finish = nullptr;
  engine::Transform* mark = nullptr;
  GameObject* car = nullptr;
};

TEST_F(FinishTest, EntryFreezesTheVehicleAndPlacesItOnTheMarkOnLevelIndexes0_7And10) {
  // Indexes 3 and 12 are the counterexamples: the car is frozen there too but stays where it was.
  for (int level : {0, 3, 7, 10, 12}) {
    SCOPED_TRACE(level);
    Enter(level);
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(finish->player.get(), car);
    // The mark at (5, 1, 8) lies about 9.4 units from the car's start at (0, 1, 0), so a tolerance
    // of 0.01 tells the two places apart clearly.
    const bool onMark = level == 0 || level == 7 || level == 10;
    EXPECT_EQ(Vector3::Distance(car->transform().position(), mark->position()) < 0.01f, onMark);
    EXPECT_EQ(logs.Contains("lerping"), onMark);
    if (!onMark) { EXPECT_LT(Vector3::Distance(car->transform().position(), {0, 1, 0}), 0.01f); }
    // The next row puts a new car and zone in the same place. Leftovers would overlap them and
    // trigger entries of their own, and an old "lerping" line would satisfy the next log check.
    engine.Destroy(car);
    engine.Destroy(&finish->gameObject());
    engine.Step();
    logs.Clear();
  }
}

TEST_F(FinishTest, OnlyThePlayerIsParked) {
  finish = Zone<game::Finish>({0, 1, 0});
  Car({0, 1, 0}, "Untagged");
  engine.RunFrames(3);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(finish->player);
}

// Every ending completes in its stated real seconds while the game is paused.
TEST_F(FinishTest, EndingsCompleteOnTimeWhilePaused) {
  struct Case {
    const char* op;
    int level;
    double before, after;  // real seconds: not yet done, done
    std::vector<const char*> onAfter, offAfter;
  };
  // The two times enclose the moment of completion: level8finish must still be running after 3.5
  // seconds and be done by 3.65. A row with 0 as its first time skips the check that the ending is
  // still running.
  const Case cases[] = {
      {"Finishlevel", 0, 0.03, 0.1, {"UperBArrier", "FinishCamra", "hand", "GoodJobImg", "RCCcamrea"}, {"checkpoint", "Dummycar1", "RCCcanvas"}},
      {"Finishlevel", 10, 0.03, 0.1, {"FinishCamraLvl11", "FinishCamra"}, {"checkpoint"}},
      {"level8finish", 7, 3.5, 3.65, {"RCCcamrea", "UperBArrier", "Dummycar1", "RCCcanvas"}, {"FinishCamra"}},
      {"level82finish", 8, 2.0, 2.15, {"RCCcanvas", "thirdpoint"}, {"WithoutRacebuttons", "FinishCamra"}},
      {"thirdfinisher", 2, 5.45, 5.6, {"Completedpanel"}, {"interstitial", "fillingimage", "Gamesound"}},
      {"level7finish", 6, 3.45, 3.6, {}, {"fillingimage", "Gamesound", "GcRCCcanvas"}},
      {"secondlvlend", 1, 0.0, 0.02, {"L2P2", "RCCcanvas"}, {}},  // the second part is driven at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " on level index " + std::to_string(c.level));
    Enter(c.level);
    // The reference turns false when the zone is destroyed, which serves as the sign that the
    // sequence has finished.
    engine::Ref<GameObject> zone = &finish->gameObject();
    // Calling by name also proves that the operation is bound under that name; a missing one stops
    // the test here.
    ASSERT_TRUE(engine.CallOperation(*finish, c.op));
    if (c.before > 0) {
      RunPaused(c.before);
      EXPECT_TRUE(zone) << "still running";
    }
    // Only the difference is run, as the time before it has already passed: 3.65 - 3.5 leaves 0.15
    // seconds.
    RunPaused(c.after - c.before);
    EXPECT_FALSE(zone) << "the zone has gone";
    for (const char* name : c.onAfter) EXPECT_TRUE(On(name)) << name;
    for (const char* name : c.offAfter) EXPECT_FALSE(On(name)) << name;
    // RunPaused leaves the time scale at 0. Without this reset the next Enter would run its frames
    // paused, and the car's entry relies on physics.
    engine.time().timeScale = 1;
    engine.Destroy(car);
    engine.Step();
    // The ending has switched many objects, so the names are dropped and a new controller set is
    // built in its starting state.
    parts.clear();
    MakeController();
  }
}

TEST_F(FinishTest, HandOversReleaseTheVehicleAndPressTheGasAsTheyState) {
  Enter(7);
  finish->level8finish();
  RunPaused(0.1);
  EXPECT_TRUE(Frozen()) << "held on the truck";
  EXPECT_FALSE(ui->rigjtbtn->pressing);
  // Together with the 0.1 seconds above this makes 3.6, within the 3.5 to 3.65 seconds in which
  // the table expects level8finish to complete.
  RunPaused(3.5);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->useGravity());
  EXPECT_TRUE(engine::VehicleButton::instance->pressing) << "the package's current button is held";
}

TEST_F(FinishTest, TheSecondStageDisablesTheGasImageAndHoldsTheGasWhenTheControlsComeBack) {
  Enter(8);
  // Pressed beforehand, so that the release by level82finish and the later press at the hand-over
  // are both real changes.
  ui->Gasbutton->pressing = true;
  finish->level82finish();
  EXPECT_FALSE(GasImageOn());
  EXPECT_FALSE(ui->Gasbutton->pressing);
  RunPaused(2.1);
  EXPECT_TRUE(ui->Gasbutton->pressing);
  EXPECT_FALSE(body->isKinematic());
}

TEST_F(FinishTest, AFinishAdvancesTheObjectiveListAfterItsPraise) {
  GameObject* holder = Obj("Activity", false);
  auto* activity = holder->AddComponent<game::Activity>();
  GameObject* second = Obj("SecondGoal", false);
  activity->objectives.resize(2);
  activity->objectives[1].AssociatedObjects.push_back({false, second});
  // The holder stays inactive until the list is complete, so Activity wakes with both objectives
  // in place.
  holder->SetActive(true);
  Enter(5);
  finish->level6finish();
  // The second objective may not open by 3.4 seconds but must be open at 3.6, so the list advances
  // when the praise ends and not when the ending is called.
  RunPaused(3.4);
  EXPECT_FALSE(second->activeSelf());
  RunPaused(0.2);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(activity->CurrentObjective, 1);
}

TEST_F(FinishTest, AZoneEndsTheLevelOnceHoweverOftenItsEndingIsCalled) {
  Enter(2);
  // The calls cover a repeat at once and one at 2 seconds, while the sequence still runs. By the
  // table a sequence takes up to 5.6 seconds, so one started by the late call would end by 7.6,
  // inside the 8 seconds run here, and show as a second win.
  finish->thirdfinisher();
  finish->thirdfinisher();
  RunPaused(2);
  finish->thirdfinisher();
  RunPaused(6);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(FinishTest, OnABikeLevelFinishlevelOnlyStartsTheCargoCheck) {
  // The check has to be in the scene before the ending is called, since a bike level hands the
  // ending over to it.
  auto* check = Obj("Check")->AddComponent<game::InTruckCheck>();
  Enter(3, true);
  finish->Finishlevel();
  EXPECT_TRUE(check->ended());
  // One second is far beyond the 0.1 seconds in which the car branch would have completed, so
  // objects still in their starting state show that it never ran.
  RunPaused(1);
  for (const char* name : {"hand", "GoodJobImg", "RCCcamrea", "FinishCamra", "UperBArrier"}) EXPECT_FALSE(On(name)) << name;
  EXPECT_TRUE(On("Dummycar1"));
  EXPECT_TRUE(finish->gameObject().activeSelf()) << "the car branch's settle does not run";
}

TEST_F(FinishTest, OnABikeLevelTheCarOntoTruckFinishRunsTheCheckAndItsOwnSequence) {
  auto* check = Obj("Check")->AddComponent<game::InTruckCheck>();
  Enter(7, true);
  engine::Ref<GameObject> zone = &finish->gameObject();
  finish->level8finish();
  EXPECT_TRUE(check->ended());
  // 3.7 seconds lies just past the 3.65 allowed for this ending on car levels. The extra second
  // below gives the follow-up time to enable the barrier's animator, which MakeController left
  // disabled.
  RunPaused(3.7);
  EXPECT_FALSE(zone);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(On("RCCcamrea")) << "bike level: no car camera";
  RunPaused(1);
  EXPECT_TRUE(AnimatorOn("BottumBarrier")) << "successlevel8 ran";
}

TEST_F(FinishTest, TheBikeSecondStageEndsThroughTheCompletionPoint) {
  Obj("Point")->AddComponent<game::CompletePoint>();
  Enter(8, true);
  finish->level82finish();
  // The win falls between 6.9 and 7.1 seconds, the same window as in the completion point's own
  // test, so level82finish has to reach the point without a delay of its own.
  RunPaused(6.9);
  EXPECT_EQ(Wins(), 0);
  RunPaused(0.2);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(FinishTest, AFinishWithoutACargoCheckOnABikeLevelIsLoggedAndEndsNothing) {
  Enter(3, true);
  finish->Finishlevel();
  EXPECT_TRUE(logs.Contains("a bike level without a cargo check"));
}

class SecondFinishTest : public LevelTest {
 protected:
  SecondFinishTest() { MakeController(); }
  // Unlike Enter this makes no car, so a test can add one to trigger the entry or call the zone
  // directly without any.
  game::SecondFinish* MakeZone(bool bike) {
    GlobalScripts::bikelevel = bike;
    auto* zone = Zone<game::SecondFinish>({0, 1, 0});
    mark = &Obj("Mark", true, {3, 1, 4})->transform();
    mark->SetEulerAngles({0, 45, 0});
    zone->carposition = mark;
    zone->checkpoint = Part("checkpoint", true);
    return zone;
  }
  engine::Transform* mark = nullptr;
};

TEST_F(SecondFinishTest, EntryPlacesHoldsAndReleasesTheCarThenTheZoneGoes) {
  engine::Ref<GameObject> zone = &MakeZone(false)->gameObject();
  GameObject* car = Car({0, 1, 0});
  // Held down beforehand, so that finding it released proves the zone let go of it.
  ui->brakeButton->pressing = true;
  // Two frames are enough for the trigger to fire and move the car to the mark, 5 units from its
  // start at (0, 1, 0). The release and the zone's end follow in real seconds with the game
  // paused.
  engine.RunFrames(2);
  EXPECT_LT(Vector3::Distance(car->transform().position(), mark->position()), 0.01f);
  RunPaused(0.1);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(ui->brakeButton->pressing);
  EXPECT_TRUE(On("FinishCamra"));
  EXPECT_TRUE(On("Lowerbarrier"));
  EXPECT_TRUE(On("RCCcamrea"));
  EXPECT_FALSE(zone);
}

TEST_F(SecondFinishTest, BikeLevelsIgnoreTheZone) {
  engine::Ref<GameObject> zone = &MakeZone(true)->gameObject();
  GameObject* car = Car({0, 1, 0});
  // The same overlap as on a car level, so the bike flag alone accounts for the car staying free
  // and the zone surviving.
  engine.RunFrames(2);
  RunPaused(0.2);
  EXPECT_LT(Vector3::Distance(car->transform().position(), {0, 1, 0}), 0.01f);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(On("Lowerbarrier"));
  EXPECT_TRUE(zone);
}

TEST_F(SecondFinishTest, TheCheckPlacesTheNewCarOnCarLevelsAndEndsThroughTheCompletionPointOnBikeLevels) {
  auto* zone = MakeZone(false);
  // The check is called directly, and on car levels it is this object that it moves, so no car
  // needs to stand in the zone.
  gc->playernew2 = Part("playernew2", true);
  zone->SecondfinishCheck();
  EXPECT_LT(Vector3::Distance(gc->playernew2->transform().position(), game::SecondFinish::kNewCarPosition), 0.01f);
  EXPECT_FALSE(On("checkpoint"));
  EXPECT_TRUE(On("thirdpoint"));
  EXPECT_TRUE(logs.Contains("setposition"));

  Obj("Point")->AddComponent<game::CompletePoint>();
  auto* bikeZone = MakeZone(true);
  bikeZone->SecondfinishCheck();
  // The win count covers both halves of the test: exactly 1 also means that the call on the car
  // level paid nothing.
  RunPaused(7.1);
  EXPECT_EQ(Wins(), 1);
}

class CompletePointTest : public LevelTest {
 protected:
  CompletePointTest() {
    MakeController();
    point = Obj("Point")->AddComponent<game::CompletePoint>();
  }
  game::CompletePoint* point = nullptr;
};

TEST_F(CompletePointTest, StopsTheTimerAndWinsOnceAfterSevenRealSeconds) {
  engine::Ref<GameObject> object = &point->gameObject();
  ui->Gasbutton->pressing = true;
  point->Completepointcheck();
  EXPECT_FALSE(timer->enabled());
  EXPECT_FALSE(On("timercountersound"));
  EXPECT_FALSE(On("Resetpositionbutton"));
  EXPECT_FALSE(ui->Gasbutton->pressing);
  // A repeat that started a second sequence would pay at nearly the same moment, and Wins would
  // read 2 at the end.
  point->Completepointcheck();
  RunPaused(1.1);
  EXPECT_TRUE(On("fillingimage"));
  EXPECT_FALSE(AnimatorOn("Racebutton"));
  RunPaused(4);
  EXPECT_TRUE(On("interstitial"));
  EXPECT_TRUE(On("RCCcamrea"));
  EXPECT_FALSE(On("barrierdown"));
  // The waits add up to 1.1 + 4 + 1.8 = 6.9 seconds with no win yet; the next 0.2 take the total
  // to 7.1, past the seven.
  RunPaused(1.8);
  EXPECT_EQ(Wins(), 0);
  RunPaused(0.2);
  EXPECT_EQ(Wins(), 1);
  EXPECT_FALSE(On("interstitial"));
  EXPECT_FALSE(object);
  EXPECT_EQ(game::CompletePoint::instance.get(), nullptr) << "a weak reference: gone with its object";
}

TEST_F(CompletePointTest, EntryMakesThePlayerKinematicWithGravityUntouched) {
  GameObject* zoneObject = &point->gameObject();
  // Obj adds no collider, so the trigger is built here. The point and the car both stand at the
  // origin and overlap from the first frame.
  auto* box = zoneObject->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({4, 4, 6});
  Car({0, 0, 0});
  engine.RunFrames(2);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->useGravity()) << "as the car was made";
}

// Records analytics events.
class RecordingAnalytics : public engine::Analytics {
 public:
  // Both overloads keep only the name and drop the parameters, so the tests can compare plain
  // lists of names.
  void LogEvent(const std::string& name) override { events.push_back(name); }
  void LogEvent(const std::string& name, const std::vector<engine::AnalyticsParameter>&) override {
    events.push_back(name);
  }
  std::vector<std::string> events;
};

class FinishParkingTest : public LevelTest {
 protected:
  FinishParkingTest() {
    auto recorder = std::make_unique<RecordingAnalytics>();
    // The raw pointer is taken before the move, because the engine owns the recorder afterwards.
    analytics = recorder.get();
    engine.Provide<engine::Analytics>(std::move(recorder));
    parking = Obj("Parking")->AddComponent<game::UI_managerParking>();
    parking->fillingimage = Part("fillingimage");
    parking->CompletedPanel = Part("CompletedPanel");
    parking->interstitial = Part("interstitial");
    parking->Gamesound = Part("Gamesound", true);
  }
  // Check_Firebase is static and would carry the last value set by a test into the next one.
  ~FinishParkingTest() override { game::AdIDs::ResetToDefaults(); }
  RecordingAnalytics* analytics = nullptr;
  game::UI_managerParking* parking = nullptr;
};

TEST_F(FinishParkingTest, ReportsTheCompletionOfTheModeWhileTheSwitchIsOn) {
  struct Case {
    const char* mode;
    bool analyticsOn;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"BikeT_Mode_", true, {"VOXA5_LC_BikeT_4"}},
      {"CarT_Mode_", true, {"VOXA5_LC_CarT_4"}},
      {"CarP_Mode_", true, {"VOXA5_LC_CarP_11"}},
      {"BikeP_Mode_", true, {"VOXA5_LC_BikeP_11"}},
      {"", true, {}},
      {"carp_mode_", true, {}},
      {"BikeT_Mode_", false, {}},
  };
  // Two different numbers show which index an event uses: the transport modes report 4 and the
  // parking modes 11.
  GlobalScripts::CurrLevelIndex = 4;
  GlobalScripts::ParkingLevelIndex = 11;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.analyticsOn ? " on" : " off"));
    game::AdIDs::Check_Firebase = c.analyticsOn;
    store->SetString("Mode", c.mode);
    analytics->events.clear();
    // A finish runs its sequence only once, so each row needs a new one. The recorder is shared by
    // the rows and therefore cleared first.
    Obj("Finish")->AddComponent<game::Finish_Parking>()->Finish();
    RunPaused(0.01);
    EXPECT_EQ(analytics->events, c.events);
  }
}

TEST_F(FinishParkingTest, WinsTheParkingLevelOnceAfterSevenRealSeconds) {
  auto* finish = Obj("Finish")->AddComponent<game::Finish_Parking>();
  engine::Ref<GameObject> object = &finish->gameObject();
  // Three calls over both entry points have to result in one sequence. The checks follow at 1.1,
  // 5.1 and 7.1 seconds, and the win must be absent at the second and present at the third.
  finish->Finish();
  finish->Finish();
  finish->ForShowCompletePanel();
  RunPaused(1.1);
  EXPECT_TRUE(On("fillingimage"));
  RunPaused(4);
  EXPECT_TRUE(On("CompletedPanel"));
  EXPECT_TRUE(On("interstitial"));
  EXPECT_FALSE(On("Gamesound"));
  EXPECT_FALSE(parking->won());
  RunPaused(2);
  EXPECT_TRUE(parking->won());
  EXPECT_FALSE(On("interstitial"));
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace level_test
