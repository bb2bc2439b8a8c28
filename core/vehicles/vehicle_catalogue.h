// The vehicles the player can own: six cars, then four motorbikes, each with
// its price in "Cash", its handling and its own model. The index of an entry
// is the vehicle's number in the saved keys ("PLAYER" + index) and in
// "PLAYERIndex". The first car and the first bike are free and always owned.
#pragma once

#include <span>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
class KeyValueStore;
}  // namespace engine

namespace game {

enum class VehicleKind { Car, Bike };

// One catalogue entry. Handling goes to the vehicle layer when the vehicle is
// placed: mass to its Rigidbody, power, top speed and steering to its
// CarController or BikeController.
struct VehicleEntry {
  std::string_view name;
  VehicleKind kind;
  int price;              // "Cash" the balance must reach; 0 = always owned
  float mass;             // kilograms
  float power;            // drive force at full gas, newtons
  float topSpeed;         // km/h
  float steering;         // wheel angle at low speed, degrees
  std::string_view body;  // model prefab drawn on the vehicle and on the vehicle page
};

// Every vehicle, cars first.
std::span<const VehicleEntry> VehicleCatalogue();
// The entry at index, or null when it is out of range.
const VehicleEntry* FindVehicle(int index);
// Index of the first (free) vehicle of a kind.
int FirstVehicleOf(VehicleKind kind);

// Whether the player owns the vehicle: free ones always, others once their
// "PLAYER" key holds a non-zero value. False for an index out of range.
bool VehicleOwned(const engine::KeyValueStore& store, int index);
// The vehicle of this kind placed in the levels: the saved "PLAYERIndex" when
// it names an owned vehicle of the kind, else the kind's first vehicle.
int SelectedVehicle(const engine::KeyValueStore& store, VehicleKind kind);
// The selected vehicle's entry, from the engine's store (the kind's first
// vehicle when there is no store).
const VehicleEntry& SelectedVehicleEntry(const engine::Engine& engine, VehicleKind kind);

// Gives a placed car or bike the entry's handling. Components that are
// missing are skipped.
void ApplyHandling(engine::GameObject& vehicle, const VehicleEntry& entry);
// ApplyHandling, then replaces the vehicle's drawn model (its child named
// "Body" or "BikeBody") by the entry's model when the drawing layer is there.
void DressVehicle(engine::GameObject& vehicle, const VehicleEntry& entry);

}  // namespace game
