// Drives a vehicle along waypoints by pressing its on-screen buttons, as a
// player would: gas up to cruiseSpeed, steer towards the next waypoint,
// slow down for the last one and brake to a stop there. Runs in the fixed
// step, so a seeded run is repeatable.
#pragma once

#include <vector>

#include "platform/engine/class_db.h"
#include "platform/engine/events.h"

namespace engine {

class WheeledVehicle;

class Autopilot : public Behaviour {
 public:
  std::vector<Vector3> waypoints;  // world positions, in order
  Ref<GameObject> vehicle;         // unset: the current car, else the current bike
  float cruiseSpeed = 20;          // km/h
  float arriveRadius = 2;          // metres: a waypoint within this is reached
  float slowDownDistance = 10;     // metres before the last waypoint
  float steerDeadband = 3;         // degrees of heading error left alone
  // Stay idle in window mode, where the keyboard drives. The setting
  // "autopilot.enabled" (true/false) overrides the run mode either way.
  bool onlyWhenHeadless = false;
  BindableEvent onFinished;  // raised once, when stopped at the last waypoint

  int currentWaypoint = 0;
  bool finished = false;

  bool IsDriving() const;
  // Starts over on a new route (a finished autopilot drives again).
  void Follow(std::vector<Vector3> route);
  WheeledVehicle* Target() const;

  void FixedUpdate() override;
  void OnDisable() override;

  static void Bind(ClassBuilder<Autopilot>& c);

 private:
  void Press(WheeledVehicle& v, bool gas, bool brake, bool left, bool right);
  bool stopping_ = false;
};

}  // namespace engine
