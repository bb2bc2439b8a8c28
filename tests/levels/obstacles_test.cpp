// What stands in the way: obstacles that count hits and fail a parking
// level, oncoming traffic that waits for the player, and the shared scene
// props placed beside each level's road.
#include "core/parking/ui_manager_parking.h"
#include "levels/props/obstacle.h"
#include "levels/props/place_scene_objects.h"
#include "levels/props/traffic_car.h"
#include "tests/levels/level_test_fixture.h"

namespace level_test {
namespace {

// Cars and traffic are run through the simulated engine, and the hits, panels, log lines and
// positions they leave behind are checked. The obstacle tests build a cone, with or without a
// parking manager beside it, launch a car at it and let the engine run until contact. The traffic
// tests put a player on or beside a fixed lane and compare where the car should be after a given
// time at 5 m/s. Scene placement is tested by filling a component's lists while it is inactive and
// then switching it on.
class ObstacleTest : public LevelTest {
 protected:
  // A cone standing on the way, solid, with the obstacle behaviour.
  game::Obstacle* Cone(Vector3 at) {
    GameObject* cone = Obj("Cone", true, at);
    cone->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.7f, 0.4f});
    auto* obstacle = cone->AddComponent<game::Obstacle>();
    obstacle->tipsOver = true;
    return obstacle;
  }
  // A parking level's manager with its failed panel and the panel's title.
  game::UI_managerParking* Parking() {
    auto* parking = Obj("Parking")->AddComponent<game::UI_managerParking>();
    parking->failedPanel = Part("FailedPanel");
    parking->failedTitle = Obj("FailedTitle")->AddComponent<engine::Text>();
    parking->failedTitle->text = "TIME IS UP";
    return parking;
  }
  // Sends a car from 3 m before `at` into it along +z.
  GameObject* DriveInto(Vector3 at, const char* tag = "Player") {
    // The cone's box reaches 0.2 m towards the car, so 3.2 m between the centres leaves 3 m from
    // the car's centre to the cone's near face.
    GameObject* car = Car(at + Vector3{0, 0, -3.2f}, tag);
    body->SetVelocity({0, 0, 4});
    return car;
  }
};

TEST_F(ObstacleTest, AParkingBumpFailsTheLevelAfterTheConeTipsUnlessTheSettingSaysNo) {
  struct Case {
    const char* name;
    const char* setting;  // null: the default
    bool fails;
  };
  const Case cases[] = {{"default", nullptr, true}, {"on", "true", true}, {"off", "false", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written settings stay for later cases, so the case that relies on the default has to run
    // first.
    if (c.setting) engine.settings().Set("parking.failOnHit", c.setting);
    game::UI_managerParking* parking = Parking();
    game::Obstacle* cone = Cone({0, 0.35f, 0});
    // Taken before the car arrives, as the tilt is measured against it later.
    const engine::Quaternion standing = cone->transform().rotation();
    GameObject* car = DriveInto({0, 0.35f, 0});
    // At 4 m/s the car covers at most 1.2 m in this time: enough to touch the cone, while the
    // panel must still be waiting.
    engine.RunFor(0.3);
    EXPECT_EQ(cone->hits, 1);
    EXPECT_FALSE(parking->levelOver()) << "the bump is seen before the panel";
    engine.RunFor(1.0);
    EXPECT_GT(engine::Quaternion::Angle(standing, cone->transform().rotation()), 60) << "the cone lies on its side";
    EXPECT_EQ(parking->failedOnHit(), c.fails);
    EXPECT_EQ(On("FailedPanel"), c.fails);
    // When the setting is off, the title must still be the text that Parking() wrote.
    EXPECT_EQ(parking->failedTitle->text, c.fails ? "You hit a cone" : "TIME IS UP");
    EXPECT_EQ(logs.Count("parking: You hit a cone"), c.fails ? 1 : 0);
    // Back to normal speed whatever the failed level left behind, or the next case's car might not
    // move.
    engine.time().timeScale = 1;
    for (GameObject* o : {car, &cone->gameObject(), &parking->gameObject()}) engine.Destroy(o);
    // The panel is an object of its own, so destroying the manager does not cover it.
    engine.Destroy(parts["FailedPanel"].get());
    // Gives the engine a frame to finish the destroys before the next case makes objects with the
    // same names.
    engine.Step();
    logs.Clear();
  }
}

TEST_F(ObstacleTest, OnlyThePlayersVehicleCountsAndALevelOverIsNotFailedAgain) {
  game::UI_managerParking* parking = Parking();
  game::Obstacle* cone = Cone({0, 0.35f, 0});
  // Same car, place and speed as in the failing case; the tag is the one difference.
  DriveInto({0, 0.35f, 0}, "Untagged");
  engine.RunFor(1.5);
  EXPECT_EQ(cone->hits, 0);
  EXPECT_FALSE(parking->levelOver());

  // Time ran out first: a later bump leaves the time-up panel as it is.
  parking->OnTimeUp();
  // Called directly, without a collision, so the result rests on the manager's own state and not
  // on the obstacle.
  parking->OnVehicleHit("You hit a wall");
  EXPECT_TRUE(parking->timedOut());
  EXPECT_FALSE(parking->failedOnHit());
  EXPECT_EQ(parking->failedTitle->text, "TIME IS UP");
}

TEST_F(ObstacleTest, TransportObstaclesCountHitsWithoutFailingAnything) {
  // No parking manager exists in this scene, so the hit has to be counted and logged without one,
  // and without an error.
  game::Obstacle* rock = Cone({0, 0.35f, 0});
  rock->what = "rock";
  rock->tipsOver = false;
  DriveInto({0, 0.35f, 0});
  engine.RunFor(1.5);
  EXPECT_EQ(rock->hits, 1);
  EXPECT_TRUE(logs.Contains("obstacle hit: rock"));
  EXPECT_TRUE(logs.Errors().empty());
}

class TrafficTest : public LevelTest {
 protected:
  // A traffic car on a 40 m lane along -z at x = -3.4, from z = 40 to z = 0.
  game::TrafficCar* Traffic() {
    GameObject* o = Obj("TrafficCar", true, {-3.4f, 0.7f, 40});
    auto* car = o->AddComponent<game::TrafficCar>();
    // Nine points, 5 m apart. Steps of 5 are exact in a float, so the last point is exactly z = 0.
    for (float z = 40; z >= 0; z -= 5) car->waypoints.push_back({-3.4f, 0.7f, z});
    // At this speed the whole lane takes 8 s, which the waiting times in the tests build on.
    car->speed = 5;
    return car;
  }
};

TEST_F(TrafficTest, ItsWayAheadIsALaneAsWideAsAPairOfVehicles) {
  struct Case {
    const char* name;
    Vector3 point;
    bool inWay;
  };
  // The last two arguments of the call are the look-ahead of 9 and a sideways limit of 2.4 to
  // either side: an offset of 2.0 is in the way and 3.4 is not. With 2.4 as the full width, 2.0
  // would already be outside.
  const Case cases[] = {
      {"straight ahead", {0, 0, 5}, true},      {"at the far end", {0, 0, 8.9f}, true},
      {"past the look-ahead", {0, 0, 9.5f}, false}, {"behind", {0, 0, -1}, false},
      {"the next lane over", {3.4f, 0, 5}, false},  {"half a lane over", {2.0f, 0, 5}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::TrafficCar::InWay({0, 0, 0}, {0, 0, 1}, c.point, 9, 2.4f), c.inWay) << c.name;
}

TEST_F(TrafficTest, WaitsForThePlayerInItsLaneAndPassesOneInTheOtherLane) {
  game::TrafficCar* car = Traffic();
  GameObject* player = Obj("Player", true, {-3.4f, 0.7f, 28});
  player->SetTag("Player");
  // Unhindered, the car would drive 15 m to z = 25, beyond the player at 28, so it has to have
  // stopped.
  engine.RunFor(3);
  EXPECT_TRUE(car->waiting);
  EXPECT_GT(car->transform().position().z, 28 + 2.5f + 1) << "it stops short of the player";

  player->transform().SetPosition({0, 0.7f, 28});  // the player keeps to the other lane
  // From its stop the car has up to 15 m of driving time, ample to get past z = 28.
  engine.RunFor(3);
  EXPECT_FALSE(car->waiting);
  EXPECT_LT(car->transform().position().z, 28);
  EXPECT_NEAR(car->transform().position().x, -3.4f, 0.01f) << "it keeps its lane";
}

TEST_F(TrafficTest, ComesBackOnAtTheStartOnlyWhenThePlayerIsClearOfIt) {
  game::TrafficCar* car = Traffic();
  // Beside the lane, 3.4 m to the side, so the car can pass, yet 4 m from the start point along z.
  GameObject* player = Obj("Player", true, {0, 0.7f, 36});
  player->SetTag("Player");
  // The lane takes 8 s, so the last 2 s show that the car holds there.
  engine.RunFor(10);  // 40 m at 5 m/s: at the end of its lane
  EXPECT_NEAR(car->transform().position().z, 0, 0.5f) << "held at the end while the player is near the start";

  player->transform().SetPosition({0, 0.7f, -30});
  engine.RunFor(1);
  // One second of driving takes it at most 5 m from z = 40.
  EXPECT_GT(car->transform().position().z, 30) << "back at the start of its lane, driving on";
}

TEST_F(ObstacleTest, SceneObjectsTakeTheirSpotsAndAListThatDoesNotMatchMovesNothing) {
  GameObject* truck = Obj("DefaultTruck", true, {7, 0, 30});
  // Created inactive so that the lists are filled before activation starts the placing.
  auto* spots = Obj("Spots", false)->AddComponent<game::PlaceSceneObjects>();
  // The second path matches no object: it is logged, and the truck is placed all the same.
  spots->paths = {"DefaultTruck", "NoSuchProp"};
  spots->positions = {{20, 1.5f, 44}, {0, 0, 0}};
  spots->rotations = {{0, 35, 0}, {0, 0, 0}};
  spots->gameObject().SetActive(true);
  EXPECT_EQ(truck->transform().position(), (Vector3{20, 1.5f, 44}));
  EXPECT_NEAR(truck->transform().eulerAngles().y, 35, 0.01f);
  EXPECT_TRUE(logs.Contains("no scene object 'NoSuchProp'"));

  auto* bad = Obj("Bad", false)->AddComponent<game::PlaceSceneObjects>();
  bad->paths = {"DefaultTruck"};
  bad->gameObject().SetActive(true);
  // Still the spot from the first component, so the mismatched list did not even move the object
  // it names.
  EXPECT_EQ(truck->transform().position(), (Vector3{20, 1.5f, 44}));
  EXPECT_TRUE(logs.Contains("1 paths but 0 positions and 0 rotations"));
}

}  // namespace
}  // namespace level_test
