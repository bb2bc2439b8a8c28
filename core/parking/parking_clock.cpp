#include "core/parking/parking_clock.h"

#include <cmath>
#include <string>

#include "core/parking/ui_manager_parking.h"
#include "platform/engine/engine.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_controller.h"

namespace game {

void ParkingClock::Bind(engine::ClassBuilder<ParkingClock>& c) {
  c.field("timeToComplete", &ParkingClock::timeToComplete, "game seconds allowed for the level");
  c.field("timeLeft", &ParkingClock::timeLeft, "game seconds left");
  c.field("stopped", &ParkingClock::stopped, "the clock no longer runs");
  c.field("running", &ParkingClock::running, "the clock has started");
  c.op("StopClock", &ParkingClock::StopClock, "stops the clock (the vehicle has arrived)");
}

void ParkingClock::Start() {
  timeLeft = timeToComplete;
  Show();
}

void ParkingClock::StopClock() { stopped = true; }

void ParkingClock::Update() {
  if (stopped) return;
  UI_managerParking* ui = UI_managerParking::instance.get();
  if (ui && ui->won()) {
    stopped = true;
    return;
  }
  if (!running && !(running = PlayerUnderway())) return;
  timeLeft -= time().deltaTime;
  Show();
  if (timeLeft > 0) return;
  stopped = true;
  if (ui) ui->OnTimeUp();
}

bool ParkingClock::PlayerUnderway() const {
  constexpr float kMoving = 1;  // km/h
  if (UI_managerParking* ui = UI_managerParking::instance.get(); ui && ui->engineStarted()) return true;
  if (auto* car = engine::CarController::Current(); car && std::fabs(car->forwardSpeed) > kMoving) return true;
  auto* bike = engine::BikeController::Current();
  return bike && std::fabs(bike->forwardSpeed) > kMoving;
}

void ParkingClock::Show() const {
  UI_managerParking* ui = UI_managerParking::instance.get();
  if (!ui || !ui->clockText) return;
  const int seconds = static_cast<int>(std::ceil(std::max(timeLeft, 0.0f)));
  const int rest = seconds % 60;
  ui->clockText->text = std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

}  // namespace game
