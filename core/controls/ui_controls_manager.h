// STAND-IN until the transport branch lands UIControlsManager.
#pragma once

#include "platform/engine/engine.h"
#include "platform/vehicles/vehicle_button.h"

namespace game {

class UIControlsManager : public engine::Behaviour {
 public:
  static inline engine::Ref<UIControlsManager> instance;
  engine::Ref<engine::VehicleButton> Gasbutton, brakeButton, leftbtn, rigjtbtn;
  engine::Ref<engine::GameObject> RCCcanvas, bikeCanvas, RCCcamrea, bikeCamera, Completedpanel, truckPlankuper,
      truckPlanklower, truck2upperplank, truck2lowerplank;
  void Awake() override { instance = this; }
  void RCCcanvasoff() {
    if (RCCcanvas) RCCcanvas->SetActive(false);
  }
  void truckplankcloseuper() {
    if (truckPlankuper) truckPlankuper->SetActive(false);
  }
  static void Bind(engine::ClassBuilder<UIControlsManager>& c);
};

}  // namespace game
