/*
 * Drives the level's trigger components by calling their operations directly and watching which
 * scene parts go on or off. Cargo checks and their hand-overs run on real time while the game is
 * paused, whereas portals and the dinosaur zone wait in game time, so each test must advance the
 * matching clock. Mode and level index are static globals that select the branch, and they are set
 * before the operation is called. Objects expected to disappear are held through weak references,
 * which turn false instead of dangling.
 */
#include "ads/behaviours/main_ads_manager_controller.h"
#include "levels/checks/check_func_dino.h"
#include "levels/checks/check_point_manager.h"
#include "levels/checks/in_truck_check.h"
#include "levels/checks/portal_check.h"
#include "levels/checks/rotate_check_point.h"
#include "levels/objectives/activity.h"
#include "core/parking/ui_manager_parking.h"
#include "core/vehicles/instantiate_player.h"
#include "platform/ui/animator.h"
#include "platform/vehicles/follow_camera.h"
#include "tests/levels/level_test_fixture.h"

namespace level_test {
namespace {

using game::GlobalScripts;

// Supplies a controller, a running objective list and a fresh cargo check, so a test can see both
// the scene parts and the advance of the list.
class CargoCheckTest : public LevelTest {
 protected:
  CargoCheckTest() {
    MakeController();
    GameObject* holder = Obj("Activity", false);
    activity = holder->AddComponent<game::Activity>();
    // Three empty objectives leave room past index 1: if a check advanced the list twice, the
    // index would read 2 rather than being stopped by the end of the list. The list is filled
    // before its holder is activated.
    activity->objectives.resize(3);
    holder->SetActive(true);
    engine.Step();
  }
  // Makes a check for one level and mode, and puts back the shared state that an earlier check may
  // have changed.
  game::InTruckCheck* MakeCheck(int level, bool bike = false) {
    GlobalScripts::CurrLevelIndex = level;
    GlobalScripts::bikelevel = bike;
    check = Obj("Check")->AddComponent<game::InTruckCheck>();
    check->playercar = Part("playercar", true);
    check->secondcar = Part("secondcar");
    // Running again, so that a stopped timer afterwards is the work of this check.
    timer->SetEnabled(true);
    // Off beforehand, so that finding the camera on later proves that the hand-over switched it
    // on.
    ui->RCCcamrea->SetActive(false);
    return check;
  }
  game::Activity* activity = nullptr;
  game::InTruckCheck* check = nullptr;
};

TEST_F(CargoCheckTest, OnLevelIndex3TheCheckGoesAtOnceWithTheTimerStopped) {
  MakeCheck(3);
  engine::Ref<GameObject> object = &check->gameObject();
  check->Check();
  EXPECT_FALSE(timer->enabled());
  EXPECT_FALSE(On("timercountersound"));
  EXPECT_FALSE(On("RCCcanvas")) << "driving controls hidden";
  RunPaused(0.02);
  EXPECT_FALSE(object);
  // Outlasts the 4.5 s that other levels need for their hand-over, to show that no praise, car
  // swap or objective advance follows late.
  RunPaused(5);
  EXPECT_FALSE(On("fillingimage"));
  EXPECT_EQ(activity->CurrentObjective, 0);
  EXPECT_TRUE(On("playercar"));
  EXPECT_FALSE(timer->enabled());
}

// The GO pad pulses over the gas button while the car is loaded; once the
// hand-over shows the full controls it is gone, not frozen over them.
TEST_F(CargoCheckTest, TheHandOverHidesTheGoPadTheRaceAnimationShowed) {
  GameObject* pad = Obj("Pad", false);
  pad->transform().SetParent(&gc->Racebutton->transform(), false);
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->loop = true;
  clip->length = 1;
  // One key at time 0 holds the pad active for the whole clip, while the second track swells it
  // from 1 to 1.12 at half a second and back. Stopping the animator alone would leave the pad
  // visible at whatever scale it had reached.
  clip->tracks.push_back({"Pad", engine::AnimatedProperty::Active, {{0, {1, 0, 0}}}});
  clip->tracks.push_back({"Pad", engine::AnimatedProperty::LocalScale, {{0, {1, 1, 1}}, {0.5f, {1.12f, 1.12f, 1}}, {1, {1, 1, 1}}}});
  auto* race = gc->Racebutton->GetComponent<engine::Animator>();
  race->clip = clip;
  for (int level : {0, 7, 10}) {
    SCOPED_TRACE("level index " + std::to_string(level));
    MakeCheck(level);
    activity->CurrentObjective = 0;
    race->SetEnabled(false);
    // Switching off and on starts the animator afresh for each level, since the previous hand-over
    // left it disabled.
    race->SetEnabled(true);  // the loading cut-scene starts the pulse
    RunPaused(0.3);
    // Guards the test itself: if the pulse had not shown the pad, its absence at the end would
    // prove nothing.
    ASSERT_TRUE(pad->activeSelf());
    // Calls the operation by its registered name, so a missing registration fails here as well.
    ASSERT_TRUE(engine.CallOperation(*check, "Check"));
    // Just past the hand-over at 1 + 3.5 = 4.5 s.
    RunPaused(4.6);
    EXPECT_TRUE(On("WithoutRacebuttons"));
    EXPECT_FALSE(AnimatorOn("Racebutton"));
    EXPECT_FALSE(pad->activeSelf()) << "the GO pad stays over the gas button";
    EXPECT_FLOAT_EQ(pad->transform().localScale().x, 1);
  }
}

// Each sequence: its hand-over after 1 s + 3.5 s of real time, while paused.
TEST_F(CargoCheckTest, SequencesHandOverAfterTheirPraise) {
  struct Case {
    const char* op;
    int level;
    // Whether the gas button is still pressed during the praise; the other sequences release it.
    bool gasStaysHeld;
    std::vector<const char*> onAfter, offAfter;
    // True when the hand-over hides the player's car and shows the second one in its place.
    bool swapsCars;
  };
  const Case cases[] = {
      {"Check", 0, false, {"firstObject", "WithoutRacebuttons", "secondfinishpoint"}, {"FinishCamra", "truckPlankuper"}, false},
      {"Check", 10, false, {"FirstObjectLvl11", "truck2lowerplank"}, {"FinishCamraLvl11", "truck2upperplank"}, true},
      {"Check", 7, false, {"WithoutRacebuttons", "RCCcamrea"}, {"barrierdown"}, true},
      {"intruckcheck5lvl", 4, false, {"WithoutRacebuttons", "RCCcamrea"}, {}, true},
      {"intrucklvl6", 5, false, {"WithoutRacebuttons"}, {}, true},
      {"intruck10", 9, true, {"WithoutRacebuttons"}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " on level index " + std::to_string(c.level));
    MakeCheck(c.level);
    activity->CurrentObjective = 0;
    engine::Ref<GameObject> object = &check->gameObject();
    // Pressed and without its image, the opposite of what most sequences leave behind, so that the
    // checks below see a real change.
    ui->Gasbutton->pressing = true;
    ui->Gasbutton->GetComponent<engine::Image>()->SetEnabled(false);
    ASSERT_TRUE(engine.CallOperation(*check, c.op));
    // Lands just after the first wait of 1 s. The next run brings the total to 4.55 s, just after
    // the second wait ends at 4.5 s.
    RunPaused(1.05);
    EXPECT_TRUE(On("fillingimage")) << "praise";
    EXPECT_EQ(ui->Gasbutton->pressing, c.gasStaysHeld);
    RunPaused(3.5);
    EXPECT_FALSE(object);
    EXPECT_FALSE(On("fillingimage"));
    EXPECT_EQ(activity->CurrentObjective, 1);
    EXPECT_TRUE(GasImageOn());
    EXPECT_FALSE(AnimatorOn("Racebutton"));
    for (const char* name : c.onAfter) EXPECT_TRUE(On(name)) << name;
    for (const char* name : c.offAfter) EXPECT_FALSE(On(name)) << name;
    EXPECT_EQ(On("secondcar"), c.swapsCars);
    EXPECT_EQ(!On("playercar"), c.swapsCars);
    // The lower barrier is animated on level index 7 alone among these cases.
    EXPECT_EQ(AnimatorOn("BottumBarrier"), c.level == 7);
    // Discards the parts this sequence has switched and builds new ones, so that the next case
    // starts from the initial states.
    parts.clear();
    MakeController();
  }
}

TEST_F(CargoCheckTest, OnABikeLevelIndex7TheBikeCameraComesBack) {
  MakeCheck(7, true);
  check->Check();
  RunPaused(4.6);
  EXPECT_TRUE(On("bikeCamera"));
  EXPECT_FALSE(On("RCCcamrea"));
}

// Three calls through two different operations share one ended state. Any second run would push
// the objective index to 2 within the five seconds.
TEST_F(CargoCheckTest, ACheckEndsOnce) {
  MakeCheck(5);
  check->intrucklvl6();
  check->intrucklvl6();
  check->Check();
  RunPaused(5);
  EXPECT_EQ(activity->CurrentObjective, 1);
}

TEST_F(CargoCheckTest, AVehicleHalfInTheCheckIsMadeKinematic) {
  MakeCheck(0);
  auto* box = check->gameObject().AddComponent<engine::BoxCollider>();
  // A trigger reports the overlap without pushing the car out, so the kinematic state comes from
  // the check and not from a collision.
  box->SetIsTrigger(true);
  box->SetSize({3, 3, 4});
  check->gameObject().transform().SetPosition({0, 1, 0});
  Car({0, 1, 3.5f});  // 4.2 long: the front 1.6 inside
  engine.RunFrames(2);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->useGravity()) << "gravity untouched";
}

// Builds portals whose effects are parented to known transforms, so that counting children counts
// the effects shown.
class PortalTest : public LevelTest {
 protected:
  PortalTest() { MakeController(); }
  // The vehicle starts visible and the cut-scene hidden, which makes the swap between them
  // observable.
  game::PortalCheck* MakePortal(int level, bool bike) {
    GlobalScripts::CurrLevelIndex = level;
    GlobalScripts::bikelevel = bike;
    auto* portal = Obj("Portal")->AddComponent<game::PortalCheck>();
    portal->Carplayer = Part("Carplayer", true);
    portal->Associatedcutscene = Part("cutscene");
    portal->endpoint = Obj("End", true, {10, 2, 30});
    portal->amazingclonepos = &Obj("CarEffects")->transform();
    return portal;
  }
  int Children(engine::Ref<engine::Transform> t) const { return t->childCount(); }
};

TEST_F(PortalTest, PortalcheckStartsTheCutSceneOnLevelIndexes0_10And12) {
  // Level index 3 is the counter-example: effect and controls behave the same, but the vehicle
  // stays and no cut-scene starts.
  for (int level : {0, 3, 10, 12}) {
    SCOPED_TRACE(level);
    auto* portal = MakePortal(level, false);
    portal->Portalcheck();
    const bool cut = level == 0 || level == 10 || level == 12;
    EXPECT_EQ(On("cutscene"), cut);
    EXPECT_EQ(On("Carplayer"), !cut);
    EXPECT_FALSE(On("WithoutRacebuttons"));
    EXPECT_FALSE(On("Racebutton"));
    EXPECT_EQ(Children(portal->amazingclonepos), 1) << "one effect";
    // The truck is moved to its cut-scene place on level index 0 only, so the comparison must be
    // false on the others.
    EXPECT_EQ(Vector3::Distance(gc->Truck->transform().position(), {50, 0, 5}) < 0.01f, level == 0);
    // The controls are away for a little over seven game seconds: still hidden at 7.1, back by
    // 7.3.
    engine.RunGameTime(7.1);
    EXPECT_FALSE(On("Racebutton"));
    engine.RunGameTime(0.2);
    EXPECT_TRUE(On("Racebutton"));
    EXPECT_TRUE(On("WithoutRacebuttons"));
    // The controller and its truck are shared by all passes, so a truck left at its place would
    // fail the next level's check.
    gc->Truck->transform().SetPosition({});
  }
}

TEST_F(PortalTest, OnABikeLevelAPortalShowsOnlyTheEffect) {
  // Level index 0 would start the cut-scene for a car, so this shows that the bike mode is decided
  // first. The effect also goes to the controller's second position instead of the portal's own.
  auto* portal = MakePortal(0, true);
  portal->portal8thlevel();
  EXPECT_TRUE(On("Racebutton"));
  EXPECT_TRUE(On("Carplayer"));
  EXPECT_FALSE(On("cutscene"));
  EXPECT_EQ(Children(gc->emojicloneposition2), 1);
  EXPECT_EQ(Children(portal->amazingclonepos), 0);
}

TEST_F(PortalTest, TheNumberedPortalsStartTheirCutSceneOnAnyCarLevelAndTheEndPlacesTheCar) {
  // Level index 4 is outside the 0, 10 and 12 that the general portal accepts; the numbered
  // operation does not look at the level index.
  auto* portal = MakePortal(4, false);
  portal->Portalcheck5level();
  EXPECT_TRUE(On("cutscene"));
  // The end of the cut-scene shows the vehicle again and moves it to the endpoint, {10, 2, 30}.
  portal->LeveltwiendPosition();
  EXPECT_TRUE(On("Carplayer"));
  EXPECT_LT(Vector3::Distance(portal->Carplayer->transform().position(), {10, 2, 30}), 0.01f);
}

TEST_F(PortalTest, APortalWithoutItsOwnVehicleHidesTheOneTheLevelPlacedAndTheEndBringsItBack) {
  GlobalScripts::CurrLevelIndex = 1;  // a truck level: the spawner places a copy of its truck
  GameObject* spawnerObject = Obj("Spawner", false);
  auto* spawner = spawnerObject->AddComponent<game::InstantiatePlayer>();
  spawner->car = Obj("TruckTemplate", false);
  spawner->position = &Obj("Start", true, {0, 1, 0})->transform();
  // Activated only after the template and position are set, because the spawner places its copy on
  // waking.
  spawnerObject->SetActive(true);
  ASSERT_TRUE(spawner->instantiatedobject);
  GameObject* truck = spawner->instantiatedobject.get();
  // The template is hidden, so the copy is switched on explicitly; otherwise finding it hidden
  // later would say nothing about the portal.
  truck->SetActive(true);

  auto* portal = MakePortal(1, false);
  // Without a vehicle of its own the portal has to find the one the spawner placed, both to hide
  // it and to bring it back.
  portal->Carplayer = nullptr;
  portal->portal2ndlevelcheck();
  EXPECT_TRUE(On("cutscene"));
  EXPECT_FALSE(truck->activeSelf()) << "the vehicle stays in sight during the cut-scene";
  portal->LeveltwiendPosition();
  EXPECT_TRUE(truck->activeSelf());
  EXPECT_LT(Vector3::Distance(truck->transform().position(), {10, 2, 30}), 0.01f);
}

TEST_F(PortalTest, AnEmptyEffectListIsLoggedNotDrawnFrom) {
  // An empty list has no valid index to draw. The effect is skipped with a message, and the
  // cut-scene must still start.
  gc->AMAZINGNWOW.clear();
  MakePortal(0, false)->Portalcheck();
  EXPECT_TRUE(logs.Contains("the effect list is empty"));
  EXPECT_TRUE(On("cutscene"));
}

class CheckpointTest : public LevelTest {};

TEST_F(CheckpointTest, TheChainSwitchesOnOneCheckpointAtATimeAndNothingAfterTheLast) {
  auto* parking = Obj("Parking")->AddComponent<game::UI_managerParking>();
  parking->EmojiClonePosition = &Obj("Effects")->transform();
  // One effect for each ring; passing a ring adds a child under the effects transform, counted at
  // the end.
  parking->checkpoints = {Obj("FxA", false), Obj("FxB", false)};
  GameObject* a = Obj("RingA", false);
  GameObject* b = Obj("RingB", false);
  a->AddComponent<game::RotateCheckPoint>();
  b->AddComponent<game::RotateCheckPoint>();
  GameObject* holder = Obj("Chain", false);
  auto* chain = holder->AddComponent<game::CheckPoint_manager>();
  chain->checkpoints = {a, b};
  // Waking the chain switches on the ring at its current number, 0, so the list must be complete
  // by now.
  holder->SetActive(true);
  engine.Step();
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  engine::Ref<GameObject> ringA = a, ringB = b;
  a->GetComponent<game::RotateCheckPoint>()->Checkpointparking();
  a->GetComponent<game::RotateCheckPoint>()->Checkpointparking();  // the same ring again: counted once
  // The passed ring is destroyed during the step, after the chain has already moved on to the next
  // one.
  engine.Step();
  EXPECT_FALSE(ringA);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(chain->checkpointnum, 1);
  b->GetComponent<game::RotateCheckPoint>()->Checkpointparking();
  engine.Step();
  EXPECT_FALSE(ringB);
  EXPECT_EQ(chain->checkpointnum, 2);
  // The number now equals the list size, 2, which means finished; further calls must neither raise
  // it nor read beyond the list.
  chain->onnextcheckpoint();
  chain->onnextcheckpoint();
  EXPECT_EQ(chain->checkpointnum, 2) << "stays past the last";
  EXPECT_EQ(parking->EmojiClonePosition->childCount(), 2);
}

TEST_F(CheckpointTest, AChainStartingOutsideItsListIsLogged) {
  GameObject* holder = Obj("Chain", false);
  auto* chain = holder->AddComponent<game::CheckPoint_manager>();
  chain->checkpoints = {Obj("Only", false)};
  // With one entry the only valid number is 0, so 3 is reported on waking instead of being used as
  // an index.
  chain->checkpointnum = 3;
  holder->SetActive(true);
  engine.Step();
  EXPECT_TRUE(logs.Contains("no checkpoint 3"));
}

TEST_F(CheckpointTest, ATransportRingShowsOneEffectOnCarLevelsAndTwoOnBikeLevels) {
  MakeController();
  for (bool bike : {false, true}) {
    GlobalScripts::bikelevel = bike;
    GameObject* ring = Obj("Ring");
    ring->AddComponent<game::RotateCheckPoint>()->RotatecheckPoint();
    engine.Step();
    // The effects of both passes add up, since the controller is shared. The car ring adds one at
    // the first position; the bike ring adds one at each, giving totals of 2 and 1.
    EXPECT_EQ(gc->EmojiClonePosition->childCount(), bike ? 2 : 1);
    EXPECT_EQ(gc->emojicloneposition2->childCount(), bike ? 1 : 0);
  }
}

class DinoTest : public LevelTest {};

TEST_F(DinoTest, AWatchedVideoRemovesDinoAndLightsTheCameraChildOneGameSecondLater) {
  MakeController();
  GameObject* cam = Obj("Camera");
  cam->AddComponent<engine::FollowCamera>();
  GameObject* light = Obj("Lens", false);
  light->transform().SetParent(&cam->transform());
  auto* zone = Obj("Zone")->AddComponent<game::CheckFuncDino>();
  zone->Dino = Part("Dino", true);
  zone->DinoWatchVideo();
  // The zone subscribes when the video is requested, not on creation, so an unrelated video does
  // not trigger it.
  EXPECT_EQ(game::MainAdsManagerController::videocomplete.Count(), 1u);
  game::MainAdsManagerController::videocomplete.Raise();
  // Brackets the delay: nothing has happened at 0.9 game seconds, and by 1.1 the change is done.
  engine.RunGameTime(0.9);
  EXPECT_TRUE(On("Dino"));
  engine.RunGameTime(0.2);
  EXPECT_FALSE(On("Dino"));
  EXPECT_TRUE(light->activeSelf());
  // The handler is gone after one reward, so a later video cannot run it a second time.
  EXPECT_EQ(game::MainAdsManagerController::videocomplete.Count(), 0u);
  EXPECT_TRUE(zone->gameObject().activeSelf()) << "the zone stays";
}

TEST_F(DinoTest, AVideoPaidAfterTheZoneIsGoneReachesNothing) {
  MakeController();
  auto* zone = Obj("Zone")->AddComponent<game::CheckFuncDino>();
  zone->Dino = Part("Dino", true);
  zone->DinoWatchVideo();
  // Destroyed while it still waits for the video. The static event outlives the zone, so a handler
  // left behind would run on a dead object.
  engine.Destroy(&zone->gameObject());
  engine.Step();
  // Drops earlier messages so that errors found below can only come from the late event.
  logs.Clear();
  game::MainAdsManagerController::videocomplete.Raise();  // the late paid impression
  engine.RunGameTime(2);
  EXPECT_TRUE(On("Dino"));
  for (const auto& e : logs.Errors()) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace level_test
