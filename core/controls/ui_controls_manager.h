// UIControlsManager: which driving controls and which camera are live in a
// level (car or bike, by mode and level), the engine start, and the truck
// planks the barriers show. In bike modes the car-driven levels
// (kCarDrivenLevels) use the car controls and camera.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/wheeled_vehicle.h"
#include "platform/vehicles/vehicle_button.h"

namespace game {

class UIControlsManager : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<UIControlsManager> instance;

  // The car controls' on-screen buttons; level content sets their pressing flags.
  engine::Ref<engine::VehicleButton> Gasbutton, brakeButton, leftbtn, rigjtbtn;
  engine::Ref<engine::GameObject> RCCcanvas;   // car driving controls
  engine::Ref<engine::GameObject> bikeCanvas;  // bike driving controls
  engine::Ref<engine::GameObject> RCCcamrea;   // car camera
  engine::Ref<engine::GameObject> bikeCamera;  // bike camera
  engine::Ref<engine::GameObject> MainCamera;  // its animator plays the engine-start move
  engine::Ref<engine::GameObject> engineButton;  // the engine-start button (scene name "engine")
  engine::Ref<engine::GameObject> bike;          // the bike of the bike modes
  engine::Ref<engine::GameObject> randomReward;  // the random gift panel
  engine::Ref<engine::GameObject> Completedpanel;  // the level-complete panel
  engine::Ref<engine::GameObject> truckPlankuper, truckPlanklower, truck2upperplank, truck2lowerplank;
  engine::Ref<engine::CarController> rcc;  // the scene's car, for FuelFillBtn

  static constexpr float kEngineCameraSeconds = 0.25f;  // real time
  static constexpr float kHiddenControlsFuel = 50;      // fuel units set when car controls hide
  static constexpr float kFullTank = 62;

  void Awake() override;
  void Start() override;
  void Update() override;

  // True while the engine-start button is up and the engine has not been
  // started yet in this scene: the vehicle waits with its engine off and the
  // level clock holds.
  bool AwaitingEngineStart() const;

  // Hides the driving controls of the vehicle kind in use; in car modes
  // the current car's fuel becomes 50 first.
  void RCCcanvasoff();
  // Shows the driving controls of the vehicle kind in use.
  void Rcccanvason();
  // The engine-start button: engine sound, the controls, the camera move.
  void EngineStartt();
  void engineon();
  void bikelevel();
  void truckplankcloseuper();
  void showgiftbox();
  void FuelFillBtn();
  void LeveltwiendPosition();

  // The MainCamera animation, stopped after kEngineCameraSeconds of real time.
  engine::Routine EngineCameraMove();

  static void Bind(engine::ClassBuilder<UIControlsManager>& c);

 private:
  // The car or bike the player drives now.
  static engine::WheeledVehicle* DrivenVehicle();
  // The wait is over: the engine runs from now on.
  void ReleaseEngine();
  bool engineStarted_ = false;  // started, or its first start button has gone
  bool awaited_ = false;        // the start button has been up
  engine::Ref<engine::WheeledVehicle> heldOff_;  // the vehicle whose engine waits for the start
};

}  // namespace game
