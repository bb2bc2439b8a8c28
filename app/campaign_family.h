// What the campaign asks of a level family: its scene, how many levels it
// has, and the state of the level being played. Each answer tests for the
// family's controller, which may be absent while a scene loads.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace game::app {

struct CampaignFamily {
  bool parking = false;

  // The family's level controller now, or null.
  engine::Component* Controller() const;
  int LevelCount() const;
  // The level index being played (the family's GlobalScripts field).
  int CurrentLevel() const;
  void SetCurrentLevel(int index) const;
  bool Won() const;
  bool Failed() const;
  bool TimedOut() const;
};

// The player's vehicle now: the current car, else the current bike; null when neither.
engine::GameObject* PlayerVehicle();

// A short text of how far the level got: the route's last note, the open objective.
std::string ProgressText(engine::Engine& e);

}  // namespace game::app
