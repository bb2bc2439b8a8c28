// What the player sees and hears of a driven car: its drawn wheels roll with
// the speed and the front ones steer; the engine's hum rises in pitch with
// the speed and stops with the engine.
#include <cmath>

#include "platform/media/audio_source.h"
#include "platform/vehicles/engine_sound.h"
#include "platform/vehicles/wheel_visual.h"
#include "tests/platform/vehicles/vehicle_fixture.h"

namespace vehicle_test {
namespace {

using engine::ButtonKind;

class VehicleVisualsTest : public VehicleTest {
 protected:
  VehicleVisualsTest() {
    Ground();
    Controls();
    car = Car();
    for (const char* name : {"Front", "Rear"}) {
      engine::GameObject* w = engine.CreateGameObject(name);
      w->transform().SetParent(&car->transform(), false);
      w->transform().SetLocalPosition({-0.85f, -0.5f, std::string(name) == "Front" ? 1.35f : -1.35f});
      auto* v = w->AddComponent<engine::WheelVisual>();
      v->steers = std::string(name) == "Front";
      (v->steers ? front : rear) = v;
    }
    engine::GameObject* hum = engine.CreateGameObject("EngineAudio");
    source = hum->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"hum", 1, 22050, 16, 1.0, {}});
    hum->AddComponent<engine::EngineSound>();
  }
  engine::CarController* car = nullptr;
  engine::WheelVisual *front = nullptr, *rear = nullptr;
  engine::AudioSource* source = nullptr;
};

TEST_F(VehicleVisualsTest, WheelsRollAndSteerAndTheHumFollowsTheSpeed) {
  for (int i = 0; i < 30; ++i) engine.Step();
  const float idle = source->pitch;
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(idle, 0.7f, 0.05f);

  Button(ButtonKind::Gas)->pressing = true;
  Button(ButtonKind::Right)->pressing = true;
  for (int i = 0; i < 120; ++i) engine.Step();
  ASSERT_GT(car->forwardSpeed, 10);
  EXPECT_GT(source->pitch, idle + 0.2f) << "pitch rises with the speed";
  EXPECT_NE(rear->spinDegrees, 0) << "the wheels roll";
  EXPECT_GT(car->steerAngle, 1);
  // The axle shows the steering whatever the roll.
  const engine::Vector3 axle = front->transform().localRotation() * engine::Vector3::right();
  const float frontYaw = std::atan2(-axle.z, axle.x) * engine::Mathf::Rad2Deg;
  EXPECT_NEAR(frontYaw, car->steerAngle, 1.0f) << "the front wheel turns by the steering angle";
  const engine::Vector3 rearRight = rear->transform().localRotation() * engine::Vector3::right();
  EXPECT_NEAR(rearRight.x, 1, 1e-3) << "a rear wheel only rolls about its axle";

  car->engineRunning = false;
  engine.Step();
  EXPECT_FALSE(source->isPlaying()) << "the hum stops with the engine";
}

}  // namespace
}  // namespace vehicle_test
