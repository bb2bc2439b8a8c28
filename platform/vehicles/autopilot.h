// Drives a vehicle along waypoints as a player at the keyboard does: it
// holds the keys of the vehicle's on-screen buttons (gas up to cruiseSpeed,
// steer towards the next waypoint, slow down for the last one and brake to
// a stop there) through the player input, so hidden controls ignore it as
// they ignore a person. When the vehicle jumps (a portal, a hand-over
// placing it elsewhere) it picks up the route from where the vehicle is
// instead of turning back. Runs in the fixed step, so a seeded run is
// repeatable.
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
  float jumpDistance = 4;          // metres moved in one step that count as a teleport
  float stuckAfterSeconds = 1.5f;  // gas held without moving this long: it ran into something
  float backUpSeconds = 1.2f;      // then it backs up this long, steering round it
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
  void Hold(const std::string& key, bool held);
  void LetGoOfAll();
  // After a jump: the next waypoint is the one after the point of the
  // remaining route nearest to where the vehicle now is.
  void Replan(Vector3 at);
  bool stopping_ = false;
  bool havePlace_ = false;
  float stuckSeconds_ = 0;
  float backingSeconds_ = 0;
  Vector3 lastPlace_;
  std::vector<std::string> held_;  // keys this autopilot holds down
};

}  // namespace engine
