// LevelRoute: a level's headless play, kept as level data beside the level.
// Its steps drive the autopilot through the level's zones, press the level's
// buttons (engine start, seat belt, fuel pump, drive off) and wait, the way
// a player does; nothing is moved or teleported. Like the autopilot it is
// idle in a window unless the setting "autopilot.enabled" asks for it.
//
// Scene data, one object per step:
//   {"do": "drive", "waypoints": [[0, 0, 10], [0, 1.2, 20]], "speed": 18, "note": "onto the truck"}
//   {"do": "click", "target": "engineButton", "seconds": 10}   wait until clickable, click
//   {"do": "click", "path": "GameCanvas/EngineStart"}          a scene object, by path
//   {"do": "waitFor", "target": "secondcar", "seconds": 15}    wait until active
//   {"do": "wait", "seconds": 2}                                game seconds
// A click or waitFor that is not met within its seconds (game time) is
// logged and skipped.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace game {

struct RouteStep {
  std::string action;                     // "drive", "click", "waitFor", "wait"
  engine::Ref<engine::GameObject> target;  // click, waitFor: an object of the layout
  std::string path;                        // or a scene object by path from a root (found when the step plays)
  std::vector<engine::Vector3> waypoints;  // drive: world positions
  float speed = 0;                         // drive: km/h; 0 keeps the autopilot's
  float seconds = 0;                       // wait: duration; click, waitFor: give-up time
  std::string note;                        // reported as the last objective reached
};

class LevelRoute : public engine::Behaviour {
 public:
  std::vector<RouteStep> steps;
  engine::Ref<engine::GameObject> autopilot;  // the object with the Autopilot; unset: the first in the scene

  int currentStep = -1;   // the step being played (read)
  std::string lastNote;  // the note of the last step begun (read)
  bool done = false;     // every step has been played (read)

  static constexpr float kDefaultPatience = 30;  // game seconds for click and waitFor

  // True when the route plays in this run (headless, or asked for).
  bool IsPlaying() const;

  void Start() override;
  engine::Routine Play();

  static void Bind(engine::ClassBuilder<LevelRoute>& c);
};

}  // namespace game

namespace engine {
template <>
struct FieldTraits<game::RouteStep> {
  static constexpr const char* kName = "RouteStep";
  static void FromJson(game::RouteStep& v, const FieldSource& s);
  static void Remap(game::RouteStep& v, const RemapTable& t) {
    if (v.target) v.target = t.Find(v.target.get());
  }
};
}  // namespace engine
