/*
 * Accumulates a vehicle's path length, turning and height range from one position per frame, and
 * formats the totals. Sample compares each position with the previous one and keeps the totals
 * across vehicle changes; Summarize adds the obstacle hits and the clock.
 */
#include "app/trajectory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/transport/time_controller.h"
#include "levels/props/obstacle.h"
#include "platform/engine/engine.h"

namespace game::app {

namespace {

// The signed shorter turn, within -180 to 180: from 350 to 10 the difference of -340 becomes 20.
float AngleBetween(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

void Trajectory::Sample(const engine::GameObject* vehicle) {
  if (!vehicle) {
    last_ = nullptr;
    return;
  }
  const engine::Vector3 at = vehicle->transform().position();
  bool fresh = true;
  if (vehicle == last_) {
    const float step = engine::Vector3::Distance(at, lastPosition_);
    if (step <= kJumpMetres) {
      fresh = false;
      metres_ += step;
      const float dx = at.x - mark_.x, dz = at.z - mark_.z;
      // Only the ground plane counts here, so climbing does not shorten the wait for the next
      // heading.
      if (dx * dx + dz * dz >= kHeadingStepMetres * kHeadingStepMetres) {
        const float heading = std::atan2(dx, dz) * engine::Mathf::Rad2Deg;
        if (haveHeading_) heading_ += std::fabs(AngleBetween(markHeading_, heading));
        markHeading_ = heading;
        haveHeading_ = true;
        mark_ = at;
      }
      if (!haveHeight_) low_ = high_ = at.y;
      low_ = std::min(low_, static_cast<double>(at.y));
      high_ = std::max(high_, static_cast<double>(at.y));
      haveHeight_ = true;
    }
  }
  // After a jump or a new vehicle the heading starts over, so the change of direction across the
  // gap is not added as turning.
  if (fresh) {
    mark_ = at;
    haveHeading_ = false;
  }
  last_ = vehicle;
  lastPosition_ = at;
}

TrajectorySummary Trajectory::Summarize(engine::Engine& e) const {
  TrajectorySummary s;
  s.metres = metres_;
  s.headingDegrees = heading_;
  s.heightMetres = haveHeight_ ? high_ - low_ : 0;
  e.ForEachObject([&](engine::GameObject& o) {
    for (const Obstacle* obstacle : o.GetComponents<Obstacle>()) s.obstacleHits += obstacle->hits;
  });
  if (const TimeController* clock = TimeController::Instance.get(); clock && clock->TotalTime > 0) {
    s.clockSeconds = clock->TotalTime;
    // An overrun clock counts as fully used: 110 s with 49 left gives 61, and with -3 left gives
    // 110.
    s.clockUsedSeconds = std::min<double>(clock->TotalTime, clock->TotalTime - std::max(0.0f, clock->timeToCompleteLevel));
  }
  return s;
}

std::string FormatTrajectory(const TrajectorySummary& s) {
  char text[160];
  int n = std::snprintf(text, sizeof text, ", driven %.0f m, turned %.0f deg, height %.1f m, %d hits", s.metres,
                        s.headingDegrees, s.heightMetres, s.obstacleHits);
  // The clock part is appended only if the first part fitted, since n is the length it wanted, not
  // what was written.
  if (s.clockSeconds > 0 && n > 0 && n < static_cast<int>(sizeof text))
    std::snprintf(text + n, sizeof text - n, ", clock %.0f of %.0f s", s.clockUsedSeconds, s.clockSeconds);
  return text;
}

}  // namespace game::app
