// TrafficCar: a car of the level's traffic. It drives its waypoints (world
// positions along its lane) at `speed`, turned along its way, and waits
// while the player's vehicle stands in the space ahead of it, so it never
// drives through the player. At the last waypoint it goes round again: on a
// closed loop straight on to the first, otherwise it comes back on at the
// first one (a car coming out of the next bend) once the player is clear of
// it. It moves as a kinematic body: a player who drives into it meets a
// solid car.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace game {

class TrafficCar : public engine::Behaviour {
 public:
  std::vector<engine::Vector3> waypoints;  // the loop, world positions
  float speed = 7;                         // m/s
  float lookAhead = 9;                     // metres ahead in which the player stops it
  float halfWidth = 2.4f;                  // metres each side of its way that count as ahead
  bool closed = false;                     // the last waypoint leads back to the first
  float clearMetres = 10;                  // how far the player must be from the first waypoint to come back on

  int next = 1;          // the waypoint it heads for
  bool waiting = false;  // stopped for the player (read)

  void Start() override;
  void FixedUpdate() override;

  static void Bind(engine::ClassBuilder<TrafficCar>& c);

  // Whether `point` lies in the space ahead of a car at `from` heading `forward` (unit, flat).
  static bool InWay(engine::Vector3 from, engine::Vector3 forward, engine::Vector3 point, float lookAhead,
                    float halfWidth);

 private:
  void ComeBackOn();
  engine::Ref<engine::GameObject> player_;
};

}  // namespace game
