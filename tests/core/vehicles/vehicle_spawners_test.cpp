/*
 * Each test lays out a small scene with the spawner's object inactive or not yet created, sets the
 * static mode and level in GlobalScripts, then lets the spawner run for a step and inspects which
 * vehicle is shown. The transport tests share Build and Show: Build wires the scene while nothing
 * runs, and Show starts the spawner. The parking test lays out its own level, because there the
 * car already stands in the scene and is only dressed or replaced by the bike. Mode and level have
 * to be set before the spawner is activated.
 */
#include <string>

#include "core/progress/saved_keys.h"
#include "core/vehicles/instantiate_player.h"
#include "core/vehicles/load_players_parking.h"
#include "core/vehicles/vehicle_catalogue.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_controller.h"
#include "tests/core/vehicles/vehicle_spawner_fixture.h"

namespace vehicles_test {
namespace {

using game::GlobalScripts;

// A transport level: the controls manager, the scene's bike (hidden and
// frozen), a start spot, a truck template with `truckChildren` hidden
// children, and the spawner on a hidden object.
class InstantiatePlayerTest : public SpawnerTest {
 protected:
  // The holder is switched off before the spawner is added, so car and position are filled in by
  // the time Show activates it. The bike starts kinematic and hidden, which makes its release by
  // the spawner visible to the tests.
  void Build(int truckChildren = 15) {
    controls = engine.CreateGameObject("Controls")->AddComponent<FakeControls>();
    bike = engine.Instantiate(*engine.LoadResource("Bike"));
    bike->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    bike->SetActive(false);
    controls->bike = bike;
    spot = engine.CreateGameObject("Start");
    spot->transform().SetPosition({10, 1, 20});
    truck = engine.CreateGameObject("Truck");
    truck->AddComponent<engine::Rigidbody>();
    // The default of 15 gives children 0 to 14, just enough for the highest attachment in the
    // table, 14. Build(3) stops at child 2 and so leaves that attachment out.
    for (int i = 0; i < truckChildren; ++i) {
      engine::GameObject* c = engine.CreateGameObject("Part" + std::to_string(i));
      c->transform().SetParent(&truck->transform());
      c->SetActive(false);
    }
    truck->SetActive(false);  // a template
    holder = engine.CreateGameObject("Spawner");
    holder->SetActive(false);
    spawner = holder->AddComponent<game::InstantiatePlayer>();
    spawner->car = truck;
    spawner->position = &spot->transform();
  }
  void Show() {
    // Activation is what starts the spawner, so calling Show again after hiding the holder tests a
    // second activation of the same spawner.
    holder->SetActive(true);
    engine.Step();
  }
  FakeControls* controls = nullptr;
  engine::GameObject *bike = nullptr, *spot = nullptr, *truck = nullptr, *holder = nullptr;
  game::InstantiatePlayer* spawner = nullptr;
};

TEST_F(InstantiatePlayerTest, EachModeAndLevelPlacesItsVehicle) {
  const int ownedCar = 2;
  struct Case {
    const char* name;
    bool bikeMode;
    int level;
    const char* placed;  // "truck", "car" or "bike"
    int attachment;      // child of the truck switched on, or -1
  };
  // The attachment is not simply the level index: level 6 expects child 4, level 17 child 5 and
  // level 19 child 14, while level 13 expects child 13. Level 6 stands in both modes with the same
  // result, since a truck level takes precedence over the transport mode.
  const Case cases[] = {
      {"car transport, car level", false, 0, "car", -1},
      {"car transport, truck level 6", false, 6, "truck", 4},
      {"bike transport, truck level 6", true, 6, "truck", 4},
      {"bike transport, level 5", true, 5, "bike", -1},
      {"car transport, level 13", false, 13, "truck", 13},
      {"car transport, level 17", false, 17, "truck", 5},
      {"bike transport, level 19", true, 19, "truck", 14},
      {"bike transport, truck level 1", true, 1, "truck", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clear also destroys the controls, so the counters in FakeControls start at zero for each
    // row. It leaves GlobalScripts and the store alone, hence both are written again below.
    Clear();
    store->SetInt(game::keys::PLAYER(ownedCar), 1);
    store->SetInt(game::keys::PLAYERIndex, ownedCar);
    GlobalScripts::bikelevel = c.bikeMode;
    GlobalScripts::CurrLevelIndex = c.level;
    Build();
    Show();
    const std::string placed = c.placed;
    engine::GameObject* copy = spawner->instantiatedobject.get();
    // The scene's own bike is used instead of a copy: the spawner calls bikelevel on the controls,
    // and the fake responds by activating the bike that Build gave it.
    if (placed == "bike") {
      EXPECT_EQ(copy, nullptr);
      EXPECT_TRUE(bike->activeSelf());
      EXPECT_EQ(controls->bikeLevel, 1);
      EXPECT_FALSE(bike->GetComponent<engine::Rigidbody>()->isKinematic());
      EXPECT_TRUE(bike->GetComponent<engine::Rigidbody>()->useGravity());
      EXPECT_NEAR(bike->transform().position().z, 20, 0.5);
      EXPECT_TRUE(logs.Contains("bikeeeeeeee onnnnn"));
      continue;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(bike->activeSelf());
    EXPECT_EQ(controls->bikeLevel, 0);
    EXPECT_NEAR(copy->transform().position().x, 10, 0.5);
    if (placed == "car") {
      ASSERT_NE(copy->GetComponent<engine::CarController>(), nullptr);
      EXPECT_FLOAT_EQ(copy->GetComponent<engine::CarController>()->maxSpeed,
                      game::FindVehicle(ownedCar)->topSpeed);
      continue;
    }
    EXPECT_EQ(copy->GetComponent<engine::CarController>(), nullptr) << "the truck itself";
    // With an attachment of -1 no index matches, so each child has to be off.
    for (int i = 0; i < copy->transform().childCount(); ++i)
      EXPECT_EQ(copy->transform().GetChild(i)->gameObject().activeSelf(), i == c.attachment) << "child " << i;
  }
}

TEST_F(InstantiatePlayerTest, HidingRemovesThePlacedVehicleOrHidesTheBike) {
  struct Case {
    const char* name;
    bool bikeMode;
    int level;
    bool destroys;
  };
  const Case cases[] = {
      {"bike transport, truck level 13", true, 13, true},
      {"bike transport, level 5", true, 5, false},
      {"car transport, level 0", false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    GlobalScripts::bikelevel = c.bikeMode;
    GlobalScripts::CurrLevelIndex = c.level;
    Build();
    Show();
    // Taken before hiding, because the reference turns false when its object is destroyed. It is
    // checked only in the rows that destroy a copy; the bike stays in the scene and is merely
    // hidden.
    engine::Ref<engine::GameObject> placed = spawner->instantiatedobject;
    holder->SetActive(false);
    engine.Step();
    if (c.destroys) {
      EXPECT_FALSE(placed);
    } else {
      EXPECT_FALSE(bike->activeSelf());
    }
  }
}

TEST_F(InstantiatePlayerTest, TheEngineIsSwitchedOnOnceAndNotOnAShip) {
  // The second Show activates the same spawner again, and the count has to stay at 1. Clear and
  // Build then bring new controls with a count of 0, so the last check concerns the ship alone.
  Build();
  Show();
  holder->SetActive(false);
  Show();
  EXPECT_EQ(controls->engineOn, 1);
  Clear();
  Build();
  spawner->ship = true;
  Show();
  EXPECT_EQ(controls->engineOn, 0);
}

TEST_F(InstantiatePlayerTest, ATruckWithoutTheLevelsChildIsPlacedAndTheMissingChildLogged) {
  // Level index 19 asks for child 14 but only children 0 to 2 exist. The truck must still be
  // placed, and the log names both numbers.
  GlobalScripts::CurrLevelIndex = 19;
  Build(3);
  Show();
  EXPECT_TRUE(spawner->instantiatedobject);
  EXPECT_TRUE(logs.Contains("has no child 14 for level index 19"));
}

TEST_F(SpawnerTest, ParkingShowsTheCarOrPutsTheBikeOnItsSpot) {
  for (const bool bikeMode : {false, true}) {
    SCOPED_TRACE(bikeMode ? "bike parking" : "car parking");
    Clear();
    GlobalScripts::bikelevel = bikeMode;
    engine::GameObject* bike = engine.Instantiate(*engine.LoadResource("Bike"));
    bike->SetActive(false);
    // As in a parking level: the car is laid out hidden and has never been
    // active when the loader dresses it.
    engine::GameObject* level = engine.CreateGameObject("Level");
    level->SetActive(false);
    // Instantiating under a parent that is already inactive keeps the car from waking up. It is
    // then switched off itself, so activating the level does not wake it either.
    engine::GameObject* car = engine.Instantiate(*engine.LoadResource("VehicleCar"), &level->transform());
    car->SetActive(false);
    // The hidden car also marks the parking spot: in bike mode the bike is expected at its x of 5.
    car->transform().SetPositionAndRotation({5, 1, 7}, engine::Quaternion::Euler(0, 90, 0));
    level->SetActive(true);
    auto* loader = engine.CreateGameObject("Loader")->AddComponent<game::Load_playersParking>();
    loader->car = car;
    engine.Step();
    EXPECT_EQ(car->activeSelf(), !bikeMode);
    EXPECT_EQ(bike->activeSelf(), bikeMode);
    if (bikeMode) { EXPECT_NEAR(bike->transform().position().x, 5, 0.3); }
    const auto kind = bikeMode ? game::VehicleKind::Bike : game::VehicleKind::Car;
    engine::GameObject& shown = bikeMode ? *bike : *car;
    // The store is empty in this test, so the loader falls back to the first vehicle of the kind,
    // recognised here by its mass.
    EXPECT_FLOAT_EQ(shown.GetComponent<engine::Rigidbody>()->mass(),
                    game::FindVehicle(game::FirstVehicleOf(kind))->mass);
    // The shown vehicle wears the chosen body only: the stand-in body it
    // brings along when first activated is replaced, not drawn beside it.
    engine.Step();
    int bodies = 0;
    for (int i = 0; i < shown.transform().childCount(); ++i) {
      const std::string& n = shown.transform().GetChild(i)->gameObject().name();
      if (n.find("Body") != std::string::npos) ++bodies;
    }
    EXPECT_EQ(bodies, 1);
  }
}

}  // namespace
}  // namespace vehicles_test
