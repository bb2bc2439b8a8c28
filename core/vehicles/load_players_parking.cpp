#include "core/vehicles/load_players_parking.h"

#include "core/parking/ui_manager_parking.h"
#include "core/progress/global_scripts.h"
#include "core/vehicles/level_controls.h"
#include "core/vehicles/vehicle_catalogue.h"
#include "platform/engine/engine.h"

namespace game {

void Load_playersParking::Bind(engine::ClassBuilder<Load_playersParking>& c) {
  c.field("car", &Load_playersParking::car, "the parking car standing in the level");
}

void Load_playersParking::Start() {
  if (!car) {
    LogError("Load_playersParking: car is not set");
    return;
  }
  const VehicleKind kind = GlobalScripts::bikelevel ? VehicleKind::Bike : VehicleKind::Car;
  const VehicleEntry& chosen = SelectedVehicleEntry(engine(), kind);
  if (!GlobalScripts::bikelevel) {
    DressVehicle(*car, chosen);
    car->SetActive(true);
    return;
  }
  // The parking controller's bike; without a controller, the scene's bike.
  engine::GameObject* bike = UI_managerParking::instance && UI_managerParking::instance->bike
                                 ? UI_managerParking::instance->bike.get()
                                 : SceneBike(engine());
  if (!bike) {
    LogError("Load_playersParking: the scene has no bike");
    return;
  }
  bike->transform().SetPositionAndRotation(car->transform().position(), car->transform().rotation());
  DressVehicle(*bike, chosen);
  bike->SetActive(true);
}

}  // namespace game
