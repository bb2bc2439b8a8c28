// An engine with physics and the vehicle package, and helpers that place the
// package's prefabs on flat ground.
#pragma once

#include <cmath>
#include <string>

#include "platform/media/media_types.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/autopilot.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/follow_camera.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicles/vehicle_button.h"
#include "platform/vehicles/vehicle_types.h"
#include "tests/support/engine_fixture.h"

namespace vehicle_test {

inline void RegisterAll(engine::Engine& e) {
  engine::RegisterUiTypes(e.classDb());     // the control prefab draws its buttons
  engine::RegisterMediaTypes(e.classDb());  // the car carries its engine sound
  engine::RegisterPhysicsTypes(e.classDb());
  engine::RegisterVehicleTypes(e.classDb());
  engine::InstallPhysics(e);
}

class VehicleTest : public testing_support::EngineTest {
 protected:
  VehicleTest() { RegisterAll(engine); }

  // Static ground with its top at y = 0.
  void Ground() {
    engine::GameObject* g = engine.CreateGameObject("Ground");
    g->transform().SetPosition({0, -0.5f, 0});
    g->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
  }
  engine::GameObject* Spawn(const std::string& prefab, engine::Vector3 at = {}, float yaw = 0) {
    engine::GameObject* source = engine.LoadResource(prefab);
    EXPECT_NE(source, nullptr) << prefab;
    return engine.Instantiate(*source, at, engine::Quaternion::Euler(0, yaw, 0));
  }
  // A car of the package standing on the ground, with the package's controls.
  engine::CarController* Car(engine::Vector3 at = {0, 0.9f, 0}, float yaw = 0) {
    engine::GameObject* car = Spawn("VehicleCar", at, yaw);
    return car->GetComponent<engine::CarController>();
  }
  void Controls() { Spawn("VehicleControls"); }
  engine::VehicleButton* Button(engine::ButtonKind k) { return engine::VehicleButton::Instance(k); }

  // Degrees the object's heading is turned from +z, positive to the right.
  static float Yaw(const engine::Transform& t) {
    const engine::Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
  }
};

}  // namespace vehicle_test
