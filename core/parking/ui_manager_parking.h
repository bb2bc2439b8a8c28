// STAND-IN until the parking branch lands UI_managerParking.
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/vehicles/vehicle_button.h"

namespace game {

class UI_managerParking : public engine::Behaviour {
 public:
  static inline engine::Ref<UI_managerParking> instance;
  engine::Ref<engine::VehicleButton> gasbutton;
  engine::Ref<engine::GameObject> fillingimage, Gamesound, CompletedPanel, interstitial;
  std::vector<engine::Ref<engine::GameObject>> checkpoints;
  engine::Ref<engine::Transform> EmojiClonePosition, emojicloneposition2;
  int wins = 0;
  void Awake() override { instance = this; }
  void canvasoff() {}
  void cameraoff() {}
  void cameraon() {}
  void stopbikesound() {}
  void newsuccess() { ++wins; }
};

}  // namespace game
