// InstantiatePlayer: places the player's vehicle in a transport level each
// time its object is shown, and removes it when the object is hidden. Truck
// levels place the level's truck (also in bike transport) and switch on the
// level's attachment child of it; other levels place the car the player
// selected (car modes) or move the scene's bike to the start spot (bike modes).
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class InstantiatePlayer : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> car;                 // the truck template of the level
  engine::Ref<engine::Transform> position;             // the level's start spot
  engine::Ref<engine::GameObject> instantiatedobject;  // the placed copy
  bool firsttime = true;                               // the engine has not been switched on yet
  bool ship = false;                                   // scene data: true leaves the engine off
  // Template of the player's car on levels that are not truck levels; unset:
  // the "vehicles/PlayerCar" resource. Dressed as the selected car.
  engine::Ref<engine::GameObject> playerCar;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void InstantiateTruck();
  void InstantiatePlayersAndBikes();

  static void Bind(engine::ClassBuilder<InstantiatePlayer>& c);

 private:
  void Place(const engine::GameObject& original);
  void PlaceSelectedCar();
  void PlaceBike();
  void SwitchOnAttachment();
};

}  // namespace game
