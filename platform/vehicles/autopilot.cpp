#include "platform/vehicles/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/ui/player_input.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_controller.h"

namespace engine {

bool Autopilot::IsDriving() const {
  if (!onlyWhenHeadless) return true;
  const Settings& s = engine().settings();
  if (s.Has("autopilot.enabled")) return s.GetBool("autopilot.enabled");
  return engine().options().headless;
}

void Autopilot::Follow(std::vector<Vector3> route) {
  waypoints = std::move(route);
  currentWaypoint = 0;
  finished = false;
  stopping_ = false;
  havePlace_ = false;
  stuckSeconds_ = backingSeconds_ = 0;
  SetEnabled(true);
}

WheeledVehicle* Autopilot::Target() const {
  if (GameObject* o = vehicle.get()) return o->GetComponent<WheeledVehicle>();
  if (CarController* car = CarController::Current()) return car;
  return BikeController::Current();
}

void Autopilot::Hold(const std::string& key, bool held) {
  const auto it = std::find(held_.begin(), held_.end(), key);
  if (held == (it != held_.end())) return;
  PlayerInput& input = PlayerInput::Of(engine());
  if (held) {
    held_.push_back(key);
    input.KeyDown(key, PlayerInput::KeySource::Program);
  } else {
    held_.erase(it);
    input.KeyUp(key, PlayerInput::KeySource::Program);
  }
}

void Autopilot::LetGoOfAll() {
  PlayerInput& input = PlayerInput::Of(engine());
  for (const std::string& key : held_) input.KeyUp(key, PlayerInput::KeySource::Program);
  held_.clear();
}

void Autopilot::Press(WheeledVehicle& v, bool gas, bool brake, bool left, bool right) {
  const bool want[kButtonKinds] = {gas, brake, left, right};
  for (int k = 0; k < kButtonKinds; ++k) {
    VehicleButton* b = v.Button(static_cast<ButtonKind>(k));
    if (!b) continue;
    // Keys act when pressed; a button the game let go under a held key is
    // pressed again, as a player lifts and presses the key.
    const bool heldButLetGo = want[k] && !b->pressing && b->isActiveAndEnabled() &&
                              std::find(held_.begin(), held_.end(), b->PrimaryKey()) != held_.end();
    Hold(b->PrimaryKey(), want[k] && !heldButLetGo);
  }
}

void Autopilot::Replan(Vector3 at) {
  at.y = 0;
  const int count = static_cast<int>(waypoints.size());
  float best = std::numeric_limits<float>::max();
  int next = currentWaypoint;
  for (int i = std::max(currentWaypoint - 1, 0); i < count; ++i) {
    Vector3 a = waypoints[static_cast<size_t>(i)];
    Vector3 b = i + 1 < count ? waypoints[static_cast<size_t>(i) + 1] : a;
    a.y = b.y = 0;
    const Vector3 ab = b - a;
    const float length2 = Vector3::Dot(ab, ab);
    const float t = length2 > 0 ? Mathf::Clamp01(Vector3::Dot(at - a, ab) / length2) : 1;
    const float d = Vector3::Distance(at, a + ab * t);
    if (d < best) {
      best = d;
      next = t >= 1 ? i + 1 : std::max(i + 1, currentWaypoint);
    }
  }
  if (next != currentWaypoint)
    Log("Autopilot: after a jump, picks up the route at waypoint " + std::to_string(next));
  currentWaypoint = next;
}

void Autopilot::FixedUpdate() {
  if (finished || waypoints.empty() || !IsDriving()) return;
  WheeledVehicle* v = Target();
  if (!v) return;
  const Vector3 place = v->transform().position();
  if (havePlace_ && Vector3::Distance(place, lastPlace_) > jumpDistance) Replan(place);
  lastPlace_ = place;
  havePlace_ = true;
  if (currentWaypoint >= static_cast<int>(waypoints.size())) stopping_ = true;

  if (stopping_) {
    // Brake to a standstill, then let go (the vehicle holds itself).
    if (v->forwardSpeed > 0.5f) {
      Press(*v, false, true, false, false);
      return;
    }
    Press(*v, false, false, false, false);
    finished = true;
    Log("Autopilot: route complete");
    onFinished.Invoke();
    return;
  }

  const Transform& t = v->transform();
  Vector3 to = waypoints[currentWaypoint] - t.position();
  to.y = 0;
  Vector3 fwd = t.forward();
  fwd.y = 0;
  fwd = fwd.normalized();
  const float distance = to.magnitude();
  const bool behind = Vector3::Dot(fwd, to) < 0;
  if (distance < arriveRadius || (behind && distance < 3 * arriveRadius)) {
    ++currentWaypoint;
    if (currentWaypoint >= static_cast<int>(waypoints.size())) stopping_ = true;
    return;
  }

  const Vector3 dir = to / distance;
  const float heading = std::atan2(Vector3::Cross(fwd, dir).y, Vector3::Dot(fwd, dir)) * Mathf::Rad2Deg;

  // Speed wanted: cruise, less in sharp turns and towards the last waypoint.
  float wanted = cruiseSpeed;
  if (std::fabs(heading) > 25) wanted *= 0.6f;
  const bool last = currentWaypoint == static_cast<int>(waypoints.size()) - 1;
  if (last && distance < slowDownDistance) wanted = std::min(wanted, 4 + cruiseSpeed * distance / slowDownDistance);

  const float kmh = v->forwardSpeed;
  const float dt = time().fixedDeltaTime;
  if (backingSeconds_ > 0) {
    // Backing away from what it ran into, turning the nose towards the target.
    backingSeconds_ -= dt;
    Press(*v, false, true, heading > steerDeadband, heading < -steerDeadband);
    return;
  }
  const bool gas = kmh < wanted - 1;
  const bool brake = kmh > wanted + 4;
  const VehicleButton* pedal = v->Button(ButtonKind::Gas);
  const bool canDrive = pedal && pedal->isActiveAndEnabled() && pedal->pressing;
  stuckSeconds_ = canDrive && std::fabs(kmh) < 1 ? stuckSeconds_ + dt : 0;
  if (stuckSeconds_ > stuckAfterSeconds) {
    Log("Autopilot: stuck against something, backing up");
    stuckSeconds_ = 0;
    backingSeconds_ = backUpSeconds;
  }
  Press(*v, gas, brake, heading<-steerDeadband, heading> steerDeadband);
}

void Autopilot::OnDisable() { LetGoOfAll(); }

void Autopilot::Bind(ClassBuilder<Autopilot>& c) {
  c.field("waypoints", &Autopilot::waypoints, "world positions to drive through, in order");
  c.field("vehicle", &Autopilot::vehicle, "vehicle to drive; unset: the current car, else the bike");
  c.field("cruiseSpeed", &Autopilot::cruiseSpeed, "km/h");
  c.field("arriveRadius", &Autopilot::arriveRadius, "metres");
  c.field("slowDownDistance", &Autopilot::slowDownDistance, "metres before the last waypoint");
  c.field("steerDeadband", &Autopilot::steerDeadband, "degrees");
  c.field("jumpDistance", &Autopilot::jumpDistance, "metres moved in one step that count as a teleport");
  c.field("stuckAfterSeconds", &Autopilot::stuckAfterSeconds, "seconds held against something before backing up");
  c.field("backUpSeconds", &Autopilot::backUpSeconds, "seconds it backs up for");
  c.field("onlyWhenHeadless", &Autopilot::onlyWhenHeadless, "idle in window mode");
  c.field("onFinished", &Autopilot::onFinished, "raised when stopped at the last waypoint");
}

}  // namespace engine
