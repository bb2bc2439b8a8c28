#include <cmath>
#include <set>
#include <string>

#include "tests/platform/vehicles/vehicle_fixture.h"

namespace vehicle_test {
namespace {

using engine::ButtonKind;
using engine::CarController;

class CarTest : public VehicleTest {
 protected:
  void SetUp() override {
    Ground();
    Controls();
    car = Car();
    engine.RunGameTime(1);  // settles on its wheels
  }
  engine::Transform& body() { return car->transform(); }
  CarController* car = nullptr;
};

TEST_F(CarTest, StandsOnItsWheelsAndIsTheCurrentCar) {
  EXPECT_EQ(CarController::Current(), car);
  EXPECT_NEAR(body().position().y, 0.75f, 0.1f);
  EXPECT_LT(car->speed, 0.5f);
  for (int i = 0; i < car->wheelCount(); ++i) EXPECT_TRUE(car->WheelGrounded(i)) << i;
  EXPECT_EQ(car->wheelCount(), 4);
}

TEST_F(CarTest, GasDrivesForwardAndTheBrakeStopsIt) {
  Button(ButtonKind::Gas)->pressing = true;
  engine.RunGameTime(4);
  EXPECT_GT(car->speed, 30.0f);
  EXPECT_NEAR(car->forwardSpeed, car->speed, 0.5f);
  EXPECT_GT(body().position().z, 15.0f);
  EXPECT_NEAR(body().position().x, 0.0f, 0.3f);
  EXPECT_NEAR(body().up().y, 1.0f, 0.02f);

  Button(ButtonKind::Gas)->pressing = false;
  Button(ButtonKind::Brake)->pressing = true;
  const float from = body().position().z;
  int frames = 0;
  while (car->forwardSpeed > 0.5f && frames < 240) {
    engine.Step();
    ++frames;
  }
  EXPECT_LT(frames, 180);                        // stops within 3 s
  EXPECT_LT(body().position().z - from, 25.0f);  // and within 25 m
}

TEST_F(CarTest, SteeringButtonsTurnTheCar) {
  struct Case {
    ButtonKind button;
    float sign;
  };
  for (const Case c : {Case{ButtonKind::Right, 1}, Case{ButtonKind::Left, -1}}) {
    body().SetPositionAndRotation({0, 0.8f, 0}, engine::Quaternion::identity());
    engine.RunGameTime(0.5);
    Button(ButtonKind::Gas)->pressing = true;
    Button(c.button)->pressing = true;
    engine.RunGameTime(2.5);
    EXPECT_GT(car->steerAngle * c.sign, 10.0f);
    EXPECT_GT(Yaw(body()) * c.sign, 20.0f);
    EXPECT_GT(body().position().x * c.sign, 1.0f);
    Button(c.button)->pressing = false;
    Button(ButtonKind::Gas)->pressing = false;
    car->rigidbody()->SetVelocity({});
  }
}

// A steering key held for a second at town speed brings the car round
// smoothly, by a good part of a right angle and never into a spin: the key
// builds the steering up as a stick pushed over would, and the lock falls
// with the speed. Letting go centres the wheels at once.
TEST_F(CarTest, OneSecondOfASteeringKeyTurnsTheCarByLessTheFasterItGoes) {
  struct Case {
    const char* key;
    float speedKph;
    float minDegrees, maxDegrees;  // heading change over the second, + right
  };
  const Case cases[] = {{"left", 27, -50, -20}, {"right", 27, 20, 50}, {"left", 60, -25, -5}};
  std::set<std::string>& keys = engine.input().keysDown;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.speedKph) + " km/h");
    body().SetPositionAndRotation({0, 0.8f, -150}, engine::Quaternion::identity());
    car->rigidbody()->SetVelocity({});
    keys = {"up"};
    for (int frame = 0; car->forwardSpeed < c.speedKph && frame < 900; ++frame) engine.Step();
    ASSERT_GE(car->forwardSpeed, c.speedKph);
    const float from = Yaw(body());
    for (int frame = 0; frame < 60; ++frame) {  // the gas held on and off to keep the speed, as a driver does
      keys = {c.key};
      if (car->forwardSpeed < c.speedKph) keys.insert("up");
      engine.Step();
    }
    const float turned = std::remainder(Yaw(body()) - from, 360.0f);
    EXPECT_GT(turned, c.minDegrees);
    EXPECT_LT(turned, c.maxDegrees);
    EXPECT_NEAR(car->forwardSpeed, c.speedKph, 4.0f);
    keys.clear();
    engine.RunGameTime(0.3);
    EXPECT_NEAR(car->steerAngle, 0, 0.5f) << "the wheels centre when the key is let go";
  }
}

TEST_F(CarTest, AGameControllerDrivesAndSteersByHowFarItIsPushed) {
  engine::Gamepad& pad = engine.input().gamepad;
  pad.connected = true;
  pad.leftX = -0.5f;
  pad.rightTrigger = 1;
  engine.RunGameTime(2.5);
  EXPECT_GT(car->speed, 15.0f);
  EXPECT_NEAR(car->steerInput, -0.5f, 0.01f);
  EXPECT_LT(Yaw(body()), -10.0f);
  pad.leftX = pad.rightTrigger = 0;
  engine.RunGameTime(0.5);
  EXPECT_EQ(car->steerInput, 0.0f);
  EXPECT_EQ(car->throttleInput, 0.0f);
}

TEST_F(CarTest, FuelRunsDownUnderGasAndTheEngineStopsWhenEmpty) {
  car->fuelTank = 1.0f;
  car->fuelConsumption = 0.5f;
  engine.RunGameTime(1);
  EXPECT_FLOAT_EQ(car->fuelTank, 1.0f);  // idling uses nothing

  Button(ButtonKind::Gas)->pressing = true;
  engine.RunGameTime(1);
  // 0.5 units per second at full gas; the pedal takes 0.4 s to go down.
  EXPECT_NEAR(car->fuelTank, 0.6f, 0.02f);
  EXPECT_TRUE(car->engineRunning);
  engine.RunGameTime(1.4);
  EXPECT_EQ(car->fuelTank, 0.0f);
  EXPECT_FALSE(car->engineRunning);
  EXPECT_EQ(car->fuelInput, 0.0f);
  EXPECT_NEAR(car->check, 1.0f, 1e-4f);
  EXPECT_TRUE(logs.Contains("CarController: out of fuel"));

  // Gas held on an empty tank: it rolls to a stop.
  engine.RunGameTime(8);
  EXPECT_LT(car->speed, 1.0f);

  // The game refuels and releases it, as at the fuel station.
  const float stoppedAt = body().position().z;
  car->fuelTank = 62;
  car->engineRunning = true;
  car->fuelInput = 1;
  car->check = 0;
  engine.RunGameTime(2);
  EXPECT_GT(body().position().z - stoppedAt, 5.0f);
  EXPECT_GT(car->check, 0.5f);
}

TEST_F(CarTest, AFrozenCarStaysPutWithTheGasHeld) {
  engine::Rigidbody* rb = car->rigidbody();
  rb->SetUseGravity(false);
  rb->SetIsKinematic(true);
  const engine::Vector3 at = body().position();
  Button(ButtonKind::Gas)->pressing = true;
  engine.RunGameTime(2);
  EXPECT_EQ(body().position(), at);
  rb->SetIsKinematic(false);
  rb->SetUseGravity(true);
  engine.RunGameTime(2);
  EXPECT_GT(body().position().z - at.z, 3.0f);
}

TEST_F(CarTest, TheCurrentCarIsTheLastEnabledOne) {
  CarController* second = Car({10, 0.9f, 0});
  EXPECT_EQ(CarController::Current(), second);
  second->gameObject().SetActive(false);
  EXPECT_EQ(CarController::Current(), car);
  car->gameObject().SetActive(false);
  EXPECT_EQ(CarController::Current(), nullptr);
}

TEST_F(CarTest, WithoutItsControlsShownAHeldButtonStillDrives) {
  // Sequences hold the gas while the driving controls are hidden.
  engine.Find("VehicleControls(Clone)")->SetActive(false);
  Button(ButtonKind::Gas)->pressing = true;
  engine.RunGameTime(2);
  EXPECT_GT(car->speed, 10.0f);
}

}  // namespace
}  // namespace vehicle_test
