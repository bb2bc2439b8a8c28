// LevelContent: the root of a transport level's layout. When the layout comes
// on it hands the level's own objects to the level controller's level-content
// fields (only those the level sets), and it forwards calls from the layout's
// zones and animations to the controller and the controls, which a layout
// file cannot name: CallController("UperBarriercontroller").
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace game {

class LevelContent : public engine::Behaviour {
 public:
  using Obj = engine::Ref<engine::GameObject>;
  Obj TurnRight, Turnleft, L2P2, firstObject, secondfinishpoint, FirstObjectLvl11, Resetpositionbutton, pointchetpoint,
      fillingimage, thirdpoint, Truck, GoodJobImg, Dummycar1, playernew2, FinishCamra, FinishCamraLvl11, truck2;
  engine::Ref<engine::Transform> Ltwotruckposition;

  void Awake() override;

  // Calls an operation of the level controller, or of the controls manager, by name.
  void CallController(std::string operation);
  void CallControls(std::string operation);
  // Takes the vehicle the level placed out of play (the spawner's object is
  // switched off, which removes the car or hides the bike): the player goes
  // on in the level's own second vehicle.
  void RetirePlayerVehicle();
  // Shows or hides a scene object by its path from a root ("Panels/FuelStation").
  void ShowSceneObject(std::string path);
  void HideSceneObject(std::string path);
  // Starts a routine of the level controller by name (Fuelfilling).
  void StartControllerRoutine(std::string routine);

  static void Bind(engine::ClassBuilder<LevelContent>& c);

 private:
  void Apply();
};

}  // namespace game
