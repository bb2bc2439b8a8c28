/*
 * Checks scripted play-throughs and level content against a running engine. One test writes a
 * small scene to disk, loads it and advances game time in stages while the route clicks, drives,
 * waits and drives again; the results are read from the route, the car and the log. Two more cover
 * when a route may play at all and how a bad step is refused during loading. The remaining tests
 * pair level content with a controller made in their fixture's constructor. The hand-over test
 * fills the content's fields while its object is inactive, because activation is what passes them
 * to the controller.
 */
#include "core/vehicles/instantiate_player.h"
#include "levels/level_content.h"
#include "levels/route/level_route.h"
#include "platform/ui/button.h"
#include "platform/vehicles/autopilot.h"
#include "platform/vehicles/car_controller.h"
#include "tests/levels/level_test_fixture.h"

namespace level_test {
namespace {

class RouteTest : public LevelTest {};

// Counts button clicks.
class ClickCounter : public engine::Behaviour {
 public:
  int clicks = 0;
  void Clicked() { ++clicks; }
  // The scene's onClick entry finds the method by this name, so it must match the "op" text in the
  // JSON.
  static void Bind(engine::ClassBuilder<ClickCounter>& c) { c.op("Clicked", &ClickCounter::Clicked); }
};

TEST_F(RouteTest, PlaysItsStepsInOrderLikeAPlayer) {
  engine.classDb().Register<ClickCounter, engine::Behaviour>("ClickCounter");
  // The ground box is 1 high and centred at y -0.5, so its top lies at y 0. Along z it runs from
  // -30 to 90, which covers the waypoints at 20 and 40. Nothing activates the sign, so the waitFor
  // step has to run out its 2 seconds.
  const std::string file = data.Write("Route.json", R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 30], "components": [{"type": "BoxCollider", "fields": {"size": [40, 1, 120]}}]},
    {"prefab": "VehicleCar", "name": "Car", "position": [0, 0.9, 0]},
    {"prefab": "VehicleControls", "name": "Controls"},
    {"id": "counter", "name": "Counter", "components": [{"type": "ClickCounter"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "start", "name": "Start", "active": false, "components": [{"type": "Rect"}, {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": "counter", "component": "ClickCounter", "op": "Clicked"}]}}]}]},
    {"id": "sign", "name": "Sign", "active": false},
    {"id": "route", "name": "Route", "components": [
      {"type": "Autopilot", "enabled": false, "fields": {"cruiseSpeed": 18}},
      {"type": "LevelRoute", "fields": {"autopilot": "route", "steps": [
        {"do": "click", "path": "Canvas/Start", "seconds": 5, "note": "engine started"},
        {"do": "drive", "waypoints": [[0, 0, 20]], "speed": 15, "note": "first leg"},
        {"do": "waitFor", "target": "sign", "seconds": 2, "note": "waiting for the sign"},
        {"do": "drive", "waypoints": [[0, 0, 40]], "note": "second leg"}]}}]}]})");
  // Scenes are loaded by name without extension, so the five characters of ".json" are cut off. An
  // empty result means the load succeeded.
  ASSERT_EQ(engine.LoadSceneNow(file.substr(0, file.size() - 5)), "");
  auto* route = engine.FindObjectOfType<game::LevelRoute>();
  ASSERT_NE(route, nullptr);
  engine.RunGameTime(1);
  EXPECT_EQ(engine.FindObjectOfType<ClickCounter>()->clicks, 0) << "the button is not shown yet";
  // One second has passed of the click step's five, so the route is still waiting and can press
  // the button once it appears.
  engine.FindByPath("Canvas/Start")->SetActive(true);
  engine.RunGameTime(1);
  EXPECT_EQ(engine.FindObjectOfType<ClickCounter>()->clicks, 1);
  engine.RunGameTime(30);
  EXPECT_EQ(route->lastNote, "second leg") << "the sign never came: logged and skipped";
  EXPECT_TRUE(logs.Contains("waited in vain for Sign"));
  engine.RunGameTime(30);
  EXPECT_TRUE(route->done);
  const float z = engine::CarController::Current()->transform().position().z;
  EXPECT_NEAR(z, 40, 3) << "driven, not placed";
}

TEST_F(RouteTest, IsIdleInAWindowUnlessAskedFor) {
  for (const bool fixedStep : {false, true}) {  // a fixed-step window is still a window
    engine::EngineOptions options = testing_support::TestOptions();
    options.headless = false;
    options.simulatedClock = fixedStep;
    // A new engine for each pass keeps the override below from leaking into the next one. It has
    // its own class database, hence the registrations.
    engine::Engine window(options);
    window.classDb().Register<game::LevelRoute, engine::Behaviour>("LevelRoute");
    window.classDb().Register<engine::Autopilot, engine::Behaviour>("Autopilot");
    auto* route = window.CreateGameObject("Route")->AddComponent<game::LevelRoute>();
    auto* pilot = window.CreateGameObject("Pilot")->AddComponent<engine::Autopilot>();
    pilot->onlyWhenHeadless = true;
    EXPECT_FALSE(route->IsPlaying()) << "fixed step " << fixedStep;
    EXPECT_FALSE(pilot->IsDriving()) << "fixed step " << fixedStep;
    // Applied after both components exist, so the setting has to be read when the question is
    // asked, not cached at creation.
    window.settings().ApplyOverride("autopilot.enabled=true");
    EXPECT_TRUE(route->IsPlaying()) << "fixed step " << fixedStep;
    EXPECT_TRUE(pilot->IsDriving()) << "fixed step " << fixedStep;
  }
}

TEST_F(RouteTest, AnUnknownStepIsALoadErrorNamingIt) {
  const std::string file = data.Write("Bad.json", R"({"objects": [
    {"name": "Route", "components": [{"type": "LevelRoute", "fields": {"steps": [{"do": "teleport"}]}}]}]})");
  // The step name is checked while the scene loads, before any route plays, and the returned text
  // carries the reason.
  const std::string err = engine.LoadSceneNow(file.substr(0, file.size() - 5));
  EXPECT_NE(err.find("unknown route step \"teleport\""), std::string::npos) << err;
}

class LevelContentTest : public LevelTest {
 protected:
  LevelContentTest() { MakeController(); }
};

TEST_F(LevelContentTest, HandsItsObjectsToTheControllerAndForwardsCalls) {
  GameObject* root = Obj("Level", false);
  auto* content = root->AddComponent<game::LevelContent>();
  GameObject* first = Obj("First", false);
  content->firstObject = first;
  // Remembered before activation, since that is the moment a careless hand-over would replace it
  // with the content's empty field.
  engine::Ref<GameObject> before = gc->secondfinishpoint;
  root->SetActive(true);
  EXPECT_EQ(gc->firstObject.get(), first);
  EXPECT_EQ(gc->secondfinishpoint, before) << "fields the level leaves empty stay as the scene set them";

  gc->hand->SetActive(false);
  content->CallController("parkheree");  // known operation: no error
  content->CallController("NoSuchOperation");
  EXPECT_FALSE(logs.Errors().empty());
  content->ShowSceneObject("hand");
  EXPECT_TRUE(On("hand"));
  content->HideSceneObject("hand");
  EXPECT_FALSE(On("hand"));
}

TEST_F(LevelContentTest, RetiringThePlayerVehicleSwitchesTheSpawnerOff) {
  GameObject* root = Obj("Level");
  auto* content = root->AddComponent<game::LevelContent>();
  GameObject* spawner = Obj("Spawn", false);
  // The content is given no reference to the spawner; the test merely places it below the level
  // root.
  spawner->transform().SetParent(&root->transform());
  spawner->AddComponent<game::InstantiatePlayer>();
  spawner->SetActive(true);
  content->RetirePlayerVehicle();
  EXPECT_FALSE(spawner->activeSelf());
}

}  // namespace
}  // namespace level_test
