#include "core/parking/parking_clock.h"

#include <cmath>
#include <string>

#include "core/parking/ui_manager_parking.h"
#include "platform/engine/engine.h"

namespace game {

void ParkingClock::Bind(engine::ClassBuilder<ParkingClock>& c) {
  c.field("timeToComplete", &ParkingClock::timeToComplete, "game seconds allowed for the level");
  c.field("timeLeft", &ParkingClock::timeLeft, "game seconds left");
  c.field("stopped", &ParkingClock::stopped, "the clock no longer runs");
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
  timeLeft -= time().deltaTime;
  Show();
  if (timeLeft > 0) return;
  stopped = true;
  if (ui) ui->OnTimeUp();
}

void ParkingClock::Show() const {
  UI_managerParking* ui = UI_managerParking::instance.get();
  if (!ui || !ui->clockText) return;
  const int seconds = static_cast<int>(std::ceil(std::max(timeLeft, 0.0f)));
  const int rest = seconds % 60;
  ui->clockText->text = std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

}  // namespace game
