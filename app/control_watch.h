// ControlWatch: what the campaign checks each frame to show that a level
// was won through the player's own controls.
//
// It counts the seconds the player's vehicle moved while its driving
// controls were hidden, except in the game's own cut-scenes, which it names:
//   "carried"            the body is kinematic: the game holds or carries it
//   "driven by the game" the game holds a hidden control (a drive-off)
//   "coasting"           nothing is held: it rolls on from its own speed
//                        (a finish that takes the controls away)
// and the taps asked of the player input on controls a person could not
// touch (none in an honest run).
#pragma once

#include <map>
#include <string>

#include "platform/engine/engine.h"
#include "platform/vehicles/wheeled_vehicle.h"

namespace game::app {

struct ControlReport {
  double hiddenMovingSeconds = 0;                 // moving, controls hidden, no cut-scene
  std::map<std::string, double> cutSceneSeconds;  // moving in each kind of cut-scene
  int hiddenTaps = 0;
  int taps = 0;

  // " hidden controls 0.0 s moving, hidden taps 0 of 3, cut-scenes: carried 4.1 s"
  std::string Describe() const;
};

class ControlWatch {
 public:
  explicit ControlWatch(engine::Engine& e);
  // Call once after every frame, with the frame's game time.
  void Sample(engine::GameObject* vehicle, double deltaSeconds);
  ControlReport Report() const;

  static constexpr float kMovingMetres = 0.01f;    // per frame: slower counts as standing
  static constexpr float kJumpMetres = 4;          // per frame: a teleport, not driving

 private:
  engine::Engine& engine_;
  engine::Ref<engine::GameObject> vehicle_;
  engine::Ref<engine::WheeledVehicle> wheels_;  // looked up once per vehicle
  engine::Vector3 lastPlace_;
  int tapsAtStart_ = 0, hiddenTapsAtStart_ = 0;
  ControlReport report_;
};

// True when the control is on screen: active, under enabled canvases.
bool ControlShown(const engine::GameObject& control);

}  // namespace game::app
