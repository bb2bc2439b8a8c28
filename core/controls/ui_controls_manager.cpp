#include "core/controls/ui_controls_manager.h"

#include "core/controls/bgm_manager.h"
#include "core/progress/global_scripts.h"
#include "core/progress/level_set.h"
#include "core/support/scene_objects.h"
#include "platform/vehicles/bike_controller.h"

namespace game {

void UIControlsManager::Bind(engine::ClassBuilder<UIControlsManager>& c) {
  c.field("Gasbutton", &UIControlsManager::Gasbutton, "car gas button");
  c.field("brakeButton", &UIControlsManager::brakeButton, "car brake button");
  c.field("leftbtn", &UIControlsManager::leftbtn, "car steer-left button");
  c.field("rigjtbtn", &UIControlsManager::rigjtbtn, "car steer-right button");
  c.field("RCCcanvas", &UIControlsManager::RCCcanvas, "car driving controls");
  c.field("bikeCanvas", &UIControlsManager::bikeCanvas, "bike driving controls");
  c.field("RCCcamrea", &UIControlsManager::RCCcamrea, "car camera");
  c.field("bikeCamera", &UIControlsManager::bikeCamera, "bike camera");
  c.field("MainCamera", &UIControlsManager::MainCamera, "camera with the engine-start animation");
  c.field("engine", &UIControlsManager::engineButton, "engine-start button");
  c.field("bike", &UIControlsManager::bike, "the bike of the bike modes");
  c.field("randomReward", &UIControlsManager::randomReward, "random gift panel");
  c.field("Completedpanel", &UIControlsManager::Completedpanel, "level-complete panel");
  c.field("truckPlankuper", &UIControlsManager::truckPlankuper, "first truck, upper plank");
  c.field("truckPlanklower", &UIControlsManager::truckPlanklower, "first truck, lower plank");
  c.field("truck2upperplank", &UIControlsManager::truck2upperplank, "second truck, upper plank");
  c.field("truck2lowerplank", &UIControlsManager::truck2lowerplank, "second truck, lower plank");
  c.field("rcc", &UIControlsManager::rcc, "the scene's car");
  c.op("RCCcanvasoff", &UIControlsManager::RCCcanvasoff, "hides the driving controls");
  c.op("Rcccanvason", &UIControlsManager::Rcccanvason, "shows the driving controls");
  c.op("EngineStartt", &UIControlsManager::EngineStartt, "starts the engine: sound, controls, camera move");
  c.op("engineon", &UIControlsManager::engineon, "shows the engine-start button");
  c.op("bikelevel", &UIControlsManager::bikelevel, "shows the bike and its camera");
  c.op("truckplankcloseuper", &UIControlsManager::truckplankcloseuper, "hides the first truck's upper plank");
  c.op("showgiftbox", &UIControlsManager::showgiftbox, "shows the random gift panel");
  c.op("FuelFillBtn", &UIControlsManager::FuelFillBtn, "fills the scene car's tank to 62");
  c.op("LeveltwiendPosition", &UIControlsManager::LeveltwiendPosition,
       "asks the portal check to place the car at its level-end point");
  c.routine("EngineCameraMove", &UIControlsManager::EngineCameraMove, "the engine-start camera animation");
}

void UIControlsManager::Awake() { instance = this; }

void UIControlsManager::Start() {
  if (GlobalScripts::bikelevel) {
    SetActive(RCCcamrea, false);
    SetActive(bikeCamera, true);
  } else {
    SetActive(RCCcamrea, true);
  }
  if (kCarDrivenLevels.Contains(GlobalScripts::CurrLevelIndex)) SetActive(RCCcamrea, true);
  // The car controls stand ready in the scene (their buttons must exist for
  // the car to read them); a level the bike drives has no use for them.
  if (BikeDriven()) SetActive(RCCcanvas, false);
}

engine::WheeledVehicle* UIControlsManager::DrivenVehicle() {
  if (BikeDriven()) return engine::BikeController::Current();
  return engine::CarController::Current();
}

bool UIControlsManager::AwaitingEngineStart() const {
  return !engineStarted_ && engineButton && engineButton->activeInHierarchy();
}

void UIControlsManager::Update() {
  // Until the player starts it, the engine is off: no hum, no drive. Once the
  // first start button has gone (pressed, or hidden by a pause) the engine
  // runs, and later start buttons hold nothing back.
  if (engineStarted_) return;
  if (AwaitingEngineStart()) {
    engine::WheeledVehicle* vehicle = DrivenVehicle();
    if (vehicle && vehicle->engineRunning) {
      vehicle->engineRunning = false;
      heldOff_ = vehicle;
    }
    awaited_ = true;
  } else if (awaited_) {
    ReleaseEngine();
  }
}

void UIControlsManager::ReleaseEngine() {
  engineStarted_ = true;
  if (heldOff_) heldOff_->engineRunning = true;
  heldOff_ = nullptr;
}

void UIControlsManager::RCCcanvasoff() {
  if (BikeDriven()) {
    Log("bike canvas off");
    SetActive(bikeCanvas, false);
    return;
  }
  if (!GlobalScripts::bikelevel)
    if (auto* car = engine::CarController::Current()) car->fuelTank = kHiddenControlsFuel;
  Log("Rcc canvas off");
  SetActive(RCCcanvas, false);
}

void UIControlsManager::Rcccanvason() { SetActive(BikeDriven() ? bikeCanvas : RCCcanvas, true); }

void UIControlsManager::EngineStartt() {
  BGM_Manager::Play(&BGM_Manager::enginesound);
  ReleaseEngine();
  // The button has done its job once the engine runs; pause and failure hide
  // it too, and the vehicle spawner shows it again when it is wanted.
  SetActive(engineButton, false);
  if (BikeDriven()) {
    SetActive(bikeCanvas, true);
    return;
  }
  SetActive(RCCcanvas, true);
  StartCoroutine(EngineCameraMove());
}

engine::Routine UIControlsManager::EngineCameraMove() {
  SetAnimation(MainCamera, true);
  co_await engine::WaitForSecondsRealtime{kEngineCameraSeconds};
  SetAnimation(MainCamera, false);
}

void UIControlsManager::engineon() { SetActive(engineButton, true); }

void UIControlsManager::bikelevel() {
  Log("bikeeeeeee levellll cameeee");
  SetActive(bike, true);
  SetActive(bikeCamera, true);
}

void UIControlsManager::truckplankcloseuper() { SetActive(truckPlankuper, false); }

void UIControlsManager::showgiftbox() { SetActive(randomReward, true); }

void UIControlsManager::FuelFillBtn() {
  if (rcc) rcc->fuelTank = kFullTank;
}

void UIControlsManager::LeveltwiendPosition() {
  if (!CallOn(engine(), "PortalCheck", "LeveltwiendPosition")) Log("LeveltwiendPosition: no portal check");
}

}  // namespace game
