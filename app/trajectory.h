// What the player's vehicle really did in a level, measured from its
// positions frame by frame (never read from the level sheet): metres
// driven, total heading change, the range of heights it drove at, and its
// hits on solid obstacles. A jump of more than kJumpMetres in one frame is
// a teleport (a portal, a vehicle swap) and is not counted as driving.
#pragma once

#include <string>

#include "platform/engine/math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game::app {

struct TrajectorySummary {
  double metres = 0;          // path length driven
  double headingDegrees = 0;  // sum of the heading's changes, left and right alike
  double heightMetres = 0;    // highest minus lowest height driven at
  int obstacleHits = 0;       // the vehicle's hits on the level's obstacles
  double clockSeconds = 0;    // the transport level clock's allowance; 0: the clock did not run
  double clockUsedSeconds = 0;
};

class Trajectory {
 public:
  static constexpr float kJumpMetres = 5;
  // The heading is the direction of travel over each kHeadingStepMetres
  // driven, so the body's rocking and the steering's small corrections do
  // not add up as turning.
  static constexpr float kHeadingStepMetres = 5;

  // Once a frame, with the player's vehicle now (null between vehicles).
  void Sample(const engine::GameObject* vehicle);
  // The measures so far; the hits are read from the obstacles of the loaded
  // scenes, the clock from the transport level timer.
  TrajectorySummary Summarize(engine::Engine& e) const;

 private:
  const engine::GameObject* last_ = nullptr;
  engine::Vector3 lastPosition_;
  engine::Vector3 mark_;    // where the last stretch of travel ended
  float markHeading_ = 0;   // that stretch's direction, degrees
  bool haveHeading_ = false;
  bool haveHeight_ = false;
  double metres_ = 0, heading_ = 0, low_ = 0, high_ = 0;
};

// ", driven 231 m, turned 412 deg, height 4.1 m, 0 hits, clock 61 of 110 s": appended to a level line.
std::string FormatTrajectory(const TrajectorySummary& s);

}  // namespace game::app
