#include "core/vehicles/instantiate_player.h"

#include <string>

#include "core/progress/global_scripts.h"
#include "core/vehicles/level_controls.h"
#include "core/vehicles/truck_levels.h"
#include "core/vehicles/vehicle_catalogue.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"

namespace game {

namespace {
constexpr const char* kPlayerCarResource = "vehicles/PlayerCar";
}

void InstantiatePlayer::Bind(engine::ClassBuilder<InstantiatePlayer>& c) {
  c.field("car", &InstantiatePlayer::car, "the truck template of the level");
  c.field("position", &InstantiatePlayer::position, "the level's start spot");
  c.field("instantiatedobject", &InstantiatePlayer::instantiatedobject, "the placed copy");
  c.field("firsttime", &InstantiatePlayer::firsttime, "the engine has not been switched on yet");
  c.field("ship", &InstantiatePlayer::ship, "true: the engine is not switched on automatically");
  c.field("playerCar", &InstantiatePlayer::playerCar, "template of the selected car; unset: vehicles/PlayerCar");
  c.op("InstantiateTruck", &InstantiatePlayer::InstantiateTruck, "places a copy of car at position");
  c.op("InstantiatePlayersAndBikes", &InstantiatePlayer::InstantiatePlayersAndBikes,
       "places the selected car, or moves the bike, to position");
}

void InstantiatePlayer::Awake() { firsttime = true; }

void InstantiatePlayer::OnEnable() {
  if (firsttime && !ship) {
    CallControls(engine(), "engineon");
    firsttime = false;
  }
  if (IsTruckLevel(GlobalScripts::CurrLevelIndex))
    InstantiateTruck();
  else
    InstantiatePlayersAndBikes();
  SwitchOnAttachment();
}

void InstantiatePlayer::OnDisable() {
  if (GlobalScripts::bikelevel && !IsTruckLevel(GlobalScripts::CurrLevelIndex)) {
    if (engine::GameObject* bike = SceneBike(engine())) bike->SetActive(false);
    return;
  }
  if (instantiatedobject) engine().Destroy(instantiatedobject.get());
  instantiatedobject = nullptr;
}

void InstantiatePlayer::InstantiateTruck() {
  if (!car) {
    LogError("InstantiatePlayer: car is not set");
    return;
  }
  Place(*car);
}

void InstantiatePlayer::InstantiatePlayersAndBikes() {
  if (GlobalScripts::bikelevel)
    PlaceBike();
  else
    PlaceSelectedCar();
}

void InstantiatePlayer::Place(const engine::GameObject& original) {
  if (instantiatedobject) engine().Destroy(instantiatedobject.get());  // one placed vehicle at a time
  if (!position) {
    LogError("InstantiatePlayer: position is not set");
    instantiatedobject = engine().Instantiate(original);
    return;
  }
  instantiatedobject = engine().Instantiate(original, position->position(), position->rotation());
}

void InstantiatePlayer::PlaceSelectedCar() {
  const engine::GameObject* original = playerCar ? playerCar.get() : engine().LoadResource(kPlayerCarResource);
  if (!original) return;  // the loader has logged why
  Place(*original);
  if (instantiatedobject) DressVehicle(*instantiatedobject, SelectedVehicleEntry(engine(), VehicleKind::Car));
}

void InstantiatePlayer::PlaceBike() {
  Log("bikeeeeeeee onnnnn");
  engine::GameObject* bike = SceneBike(engine());
  if (!bike) {
    LogError("InstantiatePlayer: the scene has no bike");
    return;
  }
  if (position) bike->transform().SetPositionAndRotation(position->position(), position->rotation());
  if (auto* body = bike->GetComponent<engine::Rigidbody>()) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
  }
  DressVehicle(*bike, SelectedVehicleEntry(engine(), VehicleKind::Bike));
  if (!CallControls(engine(), "bikelevel")) bike->SetActive(true);  // no controls manager: show it ourselves
}

void InstantiatePlayer::SwitchOnAttachment() {
  const auto child = TruckAttachment(GlobalScripts::CurrLevelIndex);
  if (!child || !instantiatedobject) return;
  engine::Transform& t = instantiatedobject->transform();
  if (*child >= t.childCount()) {
    LogError("InstantiatePlayer: the placed vehicle has no child " + std::to_string(*child) + " for level index " +
             std::to_string(GlobalScripts::CurrLevelIndex));
    return;
  }
  t.GetChild(*child)->gameObject().SetActive(true);
}

}  // namespace game
