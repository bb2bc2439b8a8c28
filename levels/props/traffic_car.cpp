/*
 * Steers a car along its waypoints in physics steps. FixedUpdate takes the heading to waypoint
 * `next`, asks InWay whether the player blocks it, then moves the car by one step or holds it
 * still. `next` carries the progress between steps, and ComeBackOn takes over when an open route
 * runs out.
 */
#include "levels/props/traffic_car.h"

#include <cmath>

#include "platform/physics/rigidbody.h"

namespace game {

void TrafficCar::Bind(engine::ClassBuilder<TrafficCar>& c) {
  c.field("waypoints", &TrafficCar::waypoints, "the closed loop it drives, world positions");
  c.field("speed", &TrafficCar::speed, "metres per second");
  c.field("lookAhead", &TrafficCar::lookAhead, "metres ahead in which the player makes it wait");
  c.field("halfWidth", &TrafficCar::halfWidth, "metres each side of its way that count as ahead");
  c.field("closed", &TrafficCar::closed, "the last waypoint leads back to the first");
  c.field("clearMetres", &TrafficCar::clearMetres, "player distance from the first waypoint to come back on there");
  c.field("next", &TrafficCar::next, "the waypoint it heads for");
}

bool TrafficCar::InWay(engine::Vector3 from, engine::Vector3 forward, engine::Vector3 point, float lookAhead,
                       float halfWidth) {
  engine::Vector3 d = point - from;
  d.y = 0;
  // With `forward` flat and of length 1, the dot product is metres ahead and the cross product
  // metres sideways. Heading (0,0,1) with an offset of (2,0,5) gives along 5 and across 2, which
  // blocks at the default 9 and 2.4; an offset of (3,0,5) does not.
  const float along = engine::Vector3::Dot(d, forward);
  const float across = std::fabs(d.x * forward.z - d.z * forward.x);
  return along > 0 && along < lookAhead && across < halfWidth;
}

void TrafficCar::Start() {
  if (waypoints.size() < 2) {
    LogError("TrafficCar: needs two waypoints or more");
    SetEnabled(false);
    return;
  }
  next %= static_cast<int>(waypoints.size());
}

void TrafficCar::ComeBackOn() {
  const engine::Vector3 first = waypoints.front();
  if (engine::GameObject* p = player_.get();
      p && engine::Vector3::Distance(p->transform().position(), first) < clearMetres) {
    // Pointing back at the last waypoint makes the next physics step arrive there again, wrap to 0
    // and repeat this test, so the wait needs no state of its own.
    next = static_cast<int>(waypoints.size()) - 1;  // wait at the end until the player is clear
    return;
  }
  engine::Vector3 way = waypoints[1] - first;
  way.y = 0;
  transform().SetPositionAndRotation(first, engine::Quaternion::LookRotation(way.normalized()));
  next = 1;
}

void TrafficCar::FixedUpdate() {
  if (waypoints.size() < 2) return;
  if (!player_) player_ = engine().FindWithTag("Player");
  engine::Transform& me = transform();
  const engine::Vector3 at = me.position();
  const engine::Vector3 goal = waypoints[static_cast<size_t>(next)];
  const engine::Vector3 way = goal - at;  // climbs and dips with the road
  engine::Vector3 flat = way;
  flat.y = 0;
  // Arrival is judged on the flat distance, so a height difference cannot keep the car from
  // reaching a waypoint. The step that arrives does not move the car.
  if (flat.magnitude() < 0.3f) {
    next = (next + 1) % static_cast<int>(waypoints.size());
    if (next == 0 && !closed) ComeBackOn();
    return;
  }
  const engine::Vector3 forward = flat.normalized();
  // The player's body and a point past its nose both count, so a long truck is seen.
  waiting = false;
  if (engine::GameObject* p = player_.get(); p && p->activeInHierarchy()) {
    const engine::Transform& pt = p->transform();
    for (float reach : {-2.5f, 0.0f, 2.5f})
      if (InWay(at, forward, pt.position() + pt.forward() * reach, lookAhead, halfWidth)) waiting = true;
  }
  const float step = waiting ? 0 : speed * time().fixedDeltaTime;
  // Landing on the goal when it is within one step prevents overshoot. At 7 m/s and a 0.02 s
  // physics step the car moves 0.14 m; while waiting the step is 0 and `to` equals `at`.
  const engine::Vector3 to = way.magnitude() <= step ? goal : at + way.normalized() * step;
  const engine::Quaternion facing = engine::Quaternion::LookRotation(forward);
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    body->MovePosition(to);
    body->MoveRotation(facing);
  } else {
    me.SetPositionAndRotation(to, facing);
  }
}

}  // namespace game
