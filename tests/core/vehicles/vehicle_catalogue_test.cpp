/*
 * Checks the list of vehicles, the choice of the one a player drives, the dressing of a prefab
 * with a catalogue entry, and the table of truck levels. An index into the catalogue ties these
 * together: it is what the store saves, what the ownership key is built from and what FindVehicle
 * looks up. The order of entries therefore matters, with cars before bikes and the first of each
 * kind free. Tests needing prefabs or a store use the spawner fixture; the others read the tables
 * directly.
 */
#include "core/vehicles/vehicle_catalogue.h"

#include <set>
#include <string>

#include "core/progress/saved_keys.h"
#include "core/vehicles/truck_levels.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/car_controller.h"
#include "tests/core/vehicles/vehicle_spawner_fixture.h"

namespace vehicles_test {
namespace {

using game::VehicleKind;

TEST(VehicleCatalogue, SixCarsThenFourBikesEachWithItsOwnModelAndHandling) {
  const auto all = game::VehicleCatalogue();
  int cars = 0, bikes = 0;
  std::set<std::string> models;
  for (size_t i = 0; i < all.size(); ++i) {
    const auto& v = all[i];
    (v.kind == VehicleKind::Car ? cars : bikes)++;
    // A car met after any bike fails here, which keeps each kind in one unbroken run.
    if (v.kind == VehicleKind::Car) { EXPECT_EQ(bikes, 0) << "cars come first: " << v.name; }
    models.insert(std::string(v.body));
    EXPECT_GT(v.mass, 0) << v.name;
    EXPECT_GT(v.power, 0) << v.name;
    EXPECT_GT(v.topSpeed, 0) << v.name;
    EXPECT_GT(v.steering, 0) << v.name;
    EXPECT_GE(v.price, 0) << v.name;
  }
  EXPECT_EQ(cars, 6);
  EXPECT_EQ(bikes, 4);
  // Two entries sharing a body would shrink the set below the size of the list.
  EXPECT_EQ(models.size(), all.size());
  EXPECT_EQ(all[0].price, 0);
  // The first vehicle of each kind costs nothing, because selection falls back to it when the
  // saved one cannot be used.
  EXPECT_EQ(game::FindVehicle(game::FirstVehicleOf(VehicleKind::Bike))->price, 0);
  EXPECT_EQ(game::FindVehicle(-1), nullptr);
  EXPECT_EQ(game::FindVehicle(static_cast<int>(all.size())), nullptr);
}

TEST_F(SpawnerTest, EveryModelPrefabLoads) {
  for (const auto& v : game::VehicleCatalogue()) EXPECT_NE(engine.LoadResource(std::string(v.body)), nullptr) << v.name;
  EXPECT_TRUE(logs.Errors().empty());
}

// With six cars first, the first bike is index 6. A saved 3 with its key set gives 3 for a car, 0
// once the key is cleared, and 6 when a bike is asked for.
TEST_F(SpawnerTest, TheSelectedVehicleIsTheSavedOneOnlyWhenOwnedAndOfTheKind) {
  const int firstBike = game::FirstVehicleOf(VehicleKind::Bike);
  struct Case {
    const char* name;
    int saved;
    int ownedKey;  // vehicle whose "PLAYER" key holds 1, or -1
    VehicleKind kind;
    int expected;
  };
  const Case cases[] = {
      {"nothing saved", 0, -1, VehicleKind::Car, 0},
      {"owned car", 3, 3, VehicleKind::Car, 3},
      {"car not owned", 3, -1, VehicleKind::Car, 0},
      {"car asked for a bike", 3, 3, VehicleKind::Bike, firstBike},
      {"owned bike", firstBike + 2, firstBike + 2, VehicleKind::Bike, firstBike + 2},
      {"free bike needs no key", firstBike, -1, VehicleKind::Bike, firstBike},
      {"index past the list", 99, 99, VehicleKind::Car, 0},
      {"negative index", -4, -1, VehicleKind::Car, 0},
  };
  for (const Case& c : cases) {
    // Clears ownership left by the previous case. The range takes in the odd indices used above,
    // -4 and 99; a new case outside it needs a wider loop.
    for (int i = -5; i < 100; ++i) store->SetInt(game::keys::PLAYER(i), 0);
    store->SetInt(game::keys::PLAYERIndex, c.saved);
    if (c.ownedKey >= 0) store->SetInt(game::keys::PLAYER(c.ownedKey), 1);
    EXPECT_EQ(game::SelectedVehicle(*store, c.kind), c.expected) << c.name;
  }
}

// Entry 4 is a car, matching the car prefab whose rigidbody and controller are read below.
TEST_F(SpawnerTest, DressingGivesTheHandlingAndSwapsTheModel) {
  engine::GameObject* car = engine.Instantiate(*engine.LoadResource("VehicleCar"));
  const auto& entry = game::VehicleCatalogue()[4];
  game::DressVehicle(*car, entry);
  game::DressVehicle(*car, entry);  // a second dressing still leaves one model
  // The children are counted only after a step, so that a replaced model has had a frame to go.
  engine.Step();
  EXPECT_FLOAT_EQ(car->GetComponent<engine::Rigidbody>()->mass(), entry.mass);
  const auto* wheels = car->GetComponent<engine::CarController>();
  EXPECT_FLOAT_EQ(wheels->engineTorque, entry.power);
  EXPECT_FLOAT_EQ(wheels->maxSpeed, entry.topSpeed);
  EXPECT_FLOAT_EQ(wheels->maxSteerAngle, entry.steering);
  // Only direct children named Body count, each adding one.
  int bodies = 0;
  for (int i = 0; i < car->transform().childCount(); ++i)
    bodies += car->transform().GetChild(i)->gameObject().name() == "Body";
  EXPECT_EQ(bodies, 1);
}

// Levels -1 and 20 lie just outside the 20 levels and must not count as truck levels.
TEST(TruckLevels, TheTruckLevelsAndTheirAttachments) {
  for (int level = -1; level <= 20; ++level) {
    const bool truck = level == 1 || level == 2 || level == 6 || level == 8 || level == 11 || level == 13 ||
                       level == 17 || level == 19;
    EXPECT_EQ(game::IsTruckLevel(level), truck) << level;
  }
  EXPECT_EQ(game::TruckAttachment(6), 4);
  EXPECT_EQ(game::TruckAttachment(11), 4);
  EXPECT_EQ(game::TruckAttachment(13), 13);
  EXPECT_EQ(game::TruckAttachment(17), 5);
  EXPECT_EQ(game::TruckAttachment(19), 14);
  // A truck level may have no attachment: the result is then empty, not a number, so callers must
  // test it before use.
  EXPECT_FALSE(game::TruckAttachment(1).has_value());
}

}  // namespace
}  // namespace vehicles_test
