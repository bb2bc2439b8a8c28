#include "platform/vehicles/autopilot.h"

#include <cmath>

#include "platform/engine/engine.h"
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
  SetEnabled(true);
}

WheeledVehicle* Autopilot::Target() const {
  if (GameObject* o = vehicle.get()) return o->GetComponent<WheeledVehicle>();
  if (CarController* car = CarController::Current()) return car;
  return BikeController::Current();
}

void Autopilot::Press(WheeledVehicle& v, bool gas, bool brake, bool left, bool right) {
  auto set = [&](ButtonKind k, bool on) {
    if (VehicleButton* b = v.Button(k)) b->pressing = on;
  };
  set(ButtonKind::Gas, gas);
  set(ButtonKind::Brake, brake);
  set(ButtonKind::Left, left);
  set(ButtonKind::Right, right);
}

void Autopilot::FixedUpdate() {
  if (finished || !IsDriving()) return;
  WheeledVehicle* v = Target();
  if (!v) return;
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
  const bool gas = kmh < wanted - 1;
  const bool brake = kmh > wanted + 4;
  Press(*v, gas, brake, heading<-steerDeadband, heading> steerDeadband);
}

void Autopilot::OnDisable() {
  if (WheeledVehicle* v = Target(); v && !finished && IsDriving()) Press(*v, false, false, false, false);
}

void Autopilot::Bind(ClassBuilder<Autopilot>& c) {
  c.field("waypoints", &Autopilot::waypoints, "world positions to drive through, in order");
  c.field("vehicle", &Autopilot::vehicle, "vehicle to drive; unset: the current car, else the bike");
  c.field("cruiseSpeed", &Autopilot::cruiseSpeed, "km/h");
  c.field("arriveRadius", &Autopilot::arriveRadius, "metres");
  c.field("slowDownDistance", &Autopilot::slowDownDistance, "metres before the last waypoint");
  c.field("steerDeadband", &Autopilot::steerDeadband, "degrees");
  c.field("onlyWhenHeadless", &Autopilot::onlyWhenHeadless, "idle in window mode");
  c.field("onFinished", &Autopilot::onFinished, "raised when stopped at the last waypoint");
}

}  // namespace engine
