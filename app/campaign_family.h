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

// How far the level got, as a short text: the route's last note, the open
// objective, the checkpoint. The route is looked up once per level (a scan
// of every object would cost more than the game's own frame).
class LevelProgress {
 public:
  std::string Text(engine::Engine& e);

 private:
  static constexpr int kLookEvery = 30;  // frames between scans while no route is found
  engine::Ref<engine::GameObject> route_;
  int framesToLook_ = 0;
};

}  // namespace game::app
