// Gameplayprefab: when a gameplay scene is created, releases what nothing
// references any more and shows the banner.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class Gameplayprefab : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace game
