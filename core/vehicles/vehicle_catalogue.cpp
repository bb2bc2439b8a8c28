#include "core/vehicles/vehicle_catalogue.h"

#include <array>
#include <string>
#include <vector>

#include "core/progress/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/key_value_store.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/optional_prefab.h"

namespace game {

namespace {

// name, kind, price, mass kg, power N, top speed km/h, steering degrees, model
constexpr std::array<VehicleEntry, 10> kVehicles{{
    {"Hatchback", VehicleKind::Car, 0, 1100, 4200, 115, 33, "vehicles/HatchbackBody"},
    {"Sedan", VehicleKind::Car, 300, 1250, 4800, 125, 31, "vehicles/SedanBody"},
    {"Pickup", VehicleKind::Car, 600, 1650, 5800, 120, 28, "vehicles/PickupBody"},
    {"Coupe", VehicleKind::Car, 900, 1150, 5400, 150, 30, "vehicles/CoupeBody"},
    {"Offroader", VehicleKind::Car, 1200, 1850, 6600, 135, 27, "vehicles/OffroaderBody"},
    {"Roadster", VehicleKind::Car, 1600, 1050, 6200, 175, 29, "vehicles/RoadsterBody"},
    {"Scooter", VehicleKind::Bike, 0, 170, 1200, 85, 32, "vehicles/ScooterBody"},
    {"Street bike", VehicleKind::Bike, 400, 190, 1450, 105, 30, "vehicles/StreetBikeBody"},
    {"Dirt bike", VehicleKind::Bike, 800, 180, 1350, 100, 34, "vehicles/DirtBikeBody"},
    {"Sport bike", VehicleKind::Bike, 1300, 200, 1750, 140, 26, "vehicles/SportBikeBody"},
}};

// Names of the drawn-model child of the package's car and bike prefabs and of ours.
constexpr std::array<std::string_view, 2> kBodyNames{"Body", "BikeBody"};

}  // namespace

std::span<const VehicleEntry> VehicleCatalogue() { return kVehicles; }

const VehicleEntry* FindVehicle(int index) {
  if (index < 0 || index >= static_cast<int>(kVehicles.size())) return nullptr;
  return &kVehicles[static_cast<size_t>(index)];
}

int FirstVehicleOf(VehicleKind kind) {
  for (size_t i = 0; i < kVehicles.size(); ++i)
    if (kVehicles[i].kind == kind) return static_cast<int>(i);
  return 0;
}

bool VehicleOwned(const engine::KeyValueStore& store, int index) {
  const VehicleEntry* entry = FindVehicle(index);
  if (!entry) return false;
  return entry->price == 0 || store.GetInt(keys::PLAYER(index)) != 0;
}

int SelectedVehicle(const engine::KeyValueStore& store, VehicleKind kind) {
  const int saved = store.GetInt(keys::PLAYERIndex);
  const VehicleEntry* entry = FindVehicle(saved);
  if (entry && entry->kind == kind && VehicleOwned(store, saved)) return saved;
  return FirstVehicleOf(kind);
}

const VehicleEntry& SelectedVehicleEntry(const engine::Engine& engine, VehicleKind kind) {
  const auto* store = engine.Service<engine::KeyValueStore>();
  return kVehicles[static_cast<size_t>(store ? SelectedVehicle(*store, kind) : FirstVehicleOf(kind))];
}

void ApplyHandling(engine::GameObject& vehicle, const VehicleEntry& entry) {
  if (auto* body = vehicle.GetComponent<engine::Rigidbody>()) body->SetMass(entry.mass);
  engine::WheeledVehicle* wheels = vehicle.GetComponent<engine::CarController>();
  if (!wheels) wheels = vehicle.GetComponent<engine::BikeController>();
  if (!wheels) return;
  wheels->engineTorque = entry.power;
  wheels->maxSpeed = entry.topSpeed;
  wheels->maxSteerAngle = entry.steering;
}

void DressVehicle(engine::GameObject& vehicle, const VehicleEntry& entry) {
  ApplyHandling(vehicle, entry);
  engine::Engine& e = vehicle.engine();
  if (!e.classDb().Find("MeshRenderer")) return;  // no drawing layer: nothing to show
  engine::GameObject* model = e.LoadResource(std::string(entry.body));
  if (!model) return;  // logged by the loader
  // A vehicle that has never been active still carries the stand-in body it
  // would add on its first activation; drop that so the chosen body is the
  // only one drawn.
  for (engine::OptionalPrefab* standIn : vehicle.GetComponents<engine::OptionalPrefab>()) {
    const std::string_view name = standIn->prefab;
    if (!standIn->parent && name.size() >= 4 && name.substr(name.size() - 4) == "Body") e.DestroyImmediate(standIn);
  }
  std::vector<engine::GameObject*> old;
  for (int i = 0; i < vehicle.transform().childCount(); ++i) {
    engine::GameObject& child = vehicle.transform().GetChild(i)->gameObject();
    for (std::string_view n : kBodyNames)
      if (child.name() == n || child.name() == std::string(n) + "(Clone)") old.push_back(&child);
  }
  for (engine::GameObject* o : old) e.Destroy(o);
  e.Instantiate(*model, &vehicle.transform())->SetName("Body");
}

}  // namespace game
