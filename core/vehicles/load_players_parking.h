// Load_playersParking: when a parking level starts, shows the level's car in
// the car modes (dressed as the car the player selected) or, in the bike
// modes, moves the scene's bike to the car's spot and shows it instead.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class Load_playersParking : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> car;  // the parking car standing in the level

  void Start() override;

  static void Bind(engine::ClassBuilder<Load_playersParking>& c);
};

}  // namespace game
