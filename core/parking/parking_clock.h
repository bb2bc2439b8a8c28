// ParkingClock: the clock allowance of a parking level, on the level
// template's root. It starts when the player starts the engine or the
// vehicle first moves (reading the first level's help costs nothing), counts
// the allowance down in game time (so it stands still while paused), shows
// it in the parking controller's clock text and, at zero, fails the level
// through the controller. The level's finish zone stops it when the vehicle
// arrives.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class ParkingClock : public engine::Behaviour {
 public:
  float timeToComplete = 60;  // game seconds allowed
  float timeLeft = 0;         // game seconds left
  bool stopped = false;
  bool running = false;  // started: the engine was started or the vehicle moved

  void Start() override;
  void Update() override;
  void StopClock();

  static void Bind(engine::ClassBuilder<ParkingClock>& c);

 private:
  void Show() const;
  bool PlayerUnderway() const;
};

}  // namespace game
