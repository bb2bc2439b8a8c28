#include "platform/vehicles/car_controller.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace engine {

CarController* CarController::Current() { return current_.get(); }

void CarController::OnEnable() { current_ = this; }

void CarController::OnDisable() {
  WheeledVehicle::OnDisable();
  if (current_.get() != this) return;
  // Another enabled car, if there is one, takes over.
  current_ = nullptr;
  for (CarController* c : engine().FindObjectsOfType<CarController>())
    if (c != this && c->isActiveAndEnabled()) current_ = c;
}

float CarController::EngineFeed() const { return engineRunning ? Mathf::Clamp01(fuelInput) : 0.0f; }

void CarController::AfterDrive(float throttle, float dt) {
  if (!engineRunning) return;
  const float used = std::min(fuelTank, fuelConsumption * throttle * Mathf::Clamp01(fuelInput) * dt);
  fuelTank -= used;
  check += used;
  if (fuelTank <= 0) {
    fuelTank = 0;
    engineRunning = false;
    fuelInput = 0;
    Log("CarController: out of fuel, the engine stopped");
  }
}

std::vector<Vector3> CarController::DefaultFrontWheels() const { return {{-0.8f, -0.2f, 1.35f}, {0.8f, -0.2f, 1.35f}}; }
std::vector<Vector3> CarController::DefaultRearWheels() const {
  return {{-0.8f, -0.2f, -1.35f}, {0.8f, -0.2f, -1.35f}};
}

void CarController::Bind(ClassBuilder<CarController>& c) {
  c.field("fuelTank", &CarController::fuelTank, "fuel units in the tank");
  c.field("fuelTankCapacity", &CarController::fuelTankCapacity, "fuel units of a full tank");
  c.field("fuelConsumption", &CarController::fuelConsumption, "units per second at full gas");
  c.field("fuelInput", &CarController::fuelInput, "fuel fed to the engine, 0..1");
  c.field("check", &CarController::check, "fuel used since the game last set it");
}

}  // namespace engine
