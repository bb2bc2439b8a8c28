// MainMenuadloader: the interstitial of a return to the main menu. Every
// enabling but the first after launch asks the ad driver for its
// level-selection placement.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"

namespace game {

class MainMenuadloader : public engine::Behaviour {
 public:
  struct SessionFlags {
    bool onetime = true;  // true until the first enabling after launch
  };
  static inline engine::SessionField<&SessionFlags::onetime> onetime;

  void OnEnable() override;

  static void Bind(engine::ClassBuilder<MainMenuadloader>& c);
};

}  // namespace game
