// The car controller: a four-wheeled vehicle with a fuel tank. The package
// keeps one current car (the last one enabled), reachable as Current().
//
// Fuel (in fuel units) is used while the engine runs and the gas is applied:
// fuelConsumption units per second at full gas and full fuel feed. When the
// tank is empty the engine stops (engineRunning and fuelInput go to 0); the
// game restarts it by refuelling and setting engineRunning and fuelInput.
// The fuel amount is never capped: fuelTankCapacity is for gauges.
#pragma once

#include "platform/engine/live_access.h"
#include "platform/vehicles/wheeled_vehicle.h"

namespace engine {

class CarController : public WheeledVehicle {
 public:
  float fuelTank = 62;           // fuel units in the tank
  float fuelTankCapacity = 62;   // fuel units of a full tank
  float fuelConsumption = 0.5f;  // units per second at full gas
  float fuelInput = 1;           // 0..1: fuel fed to the engine; scales its force
  // A marker for the game: fuel units used since it was last set (the game
  // zeroes it when it releases the car after refuelling).
  float check = 0;

  // The current car, or null.
  static CarController* Current();

  void OnEnable() override;
  void OnDisable() override;

  static void Bind(ClassBuilder<CarController>& c);

 protected:
  float EngineFeed() const override;
  void AfterDrive(float throttle, float dt) override;
  std::vector<Vector3> DefaultFrontWheels() const override;
  std::vector<Vector3> DefaultRearWheels() const override;

 private:
  static inline LiveInstance<CarController> current_;
};

}  // namespace engine
