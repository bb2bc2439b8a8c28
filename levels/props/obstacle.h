// Obstacle: something solid in the vehicle's way (a cone, a wall, a kerb, a
// parked car, a rock, a barrier gate). It counts the player vehicle's hits,
// plays its AudioSource's clip on each, and tips over when `tipsOver` is
// set. In a parking level a hit fails the level after `failDelaySeconds`
// of game time, so the player sees and hears the bump first, unless the
// setting "parking.failOnHit" is false.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace game {

class Obstacle : public engine::Behaviour {
 public:
  std::string what = "cone";      // named in the fail reason: "You hit a cone"
  bool tipsOver = false;          // falls on its side when hit (cones)
  float failDelaySeconds = 0.6f;  // game seconds between the hit and the fail panel
  float tipSeconds = 0.35f;       // how long the fall takes

  int hits = 0;  // the player vehicle's hits so far

  // The fail reason shown for a hit on this obstacle.
  std::string Reason() const;
  // Ends the parking level as failed, naming this obstacle.
  void FailParking();

  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  static void Bind(engine::ClassBuilder<Obstacle>& c);

 private:
  float tipped_ = -1;  // seconds into the fall; negative while standing
  engine::Quaternion standing_;
  engine::Vector3 tipAxis_;
};

// Whether a hit fails a parking level (the setting "parking.failOnHit", true unless set false).
bool ParkingFailsOnHit(engine::Engine& e);

}  // namespace game
