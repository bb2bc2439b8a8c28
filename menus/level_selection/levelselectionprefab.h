// Levelselectionprefab: whenever its object is shown, runs the game at time
// scale 1 and turns the banner on, asking the configuration reader to create
// the ad driver when it does not exist yet.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class Levelselectionprefab : public engine::Behaviour {
 public:
  void OnEnable() override;
};

}  // namespace game
