// MainMenuadloader: the interstitial of a return to the main menu. Every
// enabling but the first after launch asks the ad driver for its
// level-selection placement.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class MainMenuadloader : public engine::Behaviour {
 public:
  static inline bool onetime = true;  // true until the first enabling after launch

  void OnEnable() override;

  static void Bind(engine::ClassBuilder<MainMenuadloader>& c);
};

}  // namespace game
