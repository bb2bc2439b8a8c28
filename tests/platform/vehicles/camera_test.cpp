#include "tests/platform/vehicles/vehicle_fixture.h"

namespace vehicle_test {
namespace {

using engine::FollowCamera;

// Stands in for the drawing layer's camera: the follow camera reaches its
// field of view by class name and field name only.
class Camera : public engine::Behaviour {
 public:
  float fieldOfView = 0;
  static void Bind(engine::ClassBuilder<Camera>& c) { c.field("fieldOfView", &Camera::fieldOfView); }
};

class CameraTest : public VehicleTest {
 protected:
  CameraTest() { engine.classDb().Register<Camera, engine::Behaviour>("Camera"); }
  void SetUp() override {
    Ground();
    Controls();
    car = Car();
    engine::GameObject* o = engine.CreateGameObject("Cam");
    lens = o->AddComponent<Camera>();
    cam = o->AddComponent<FollowCamera>();
    cam->positionDamping = 0;
    cam->rotationDamping = 0;
  }
  engine::CarController* car = nullptr;
  FollowCamera* cam = nullptr;
  Camera* lens = nullptr;
};

TEST_F(CameraTest, SitsBehindAndAboveTheCurrentCarLookingDown) {
  cam->distance = 6;
  cam->height = 2.5f;
  cam->pitchAngle = 10;
  engine.RunGameTime(1);
  EXPECT_EQ(FollowCamera::Current(), cam);
  EXPECT_EQ(cam->CurrentTarget(), &car->gameObject());
  const engine::Vector3 c = cam->transform().position(), t = car->transform().position();
  EXPECT_NEAR(c.z, t.z - 6, 0.05f);
  EXPECT_NEAR(c.y, t.y + 2.5f, 0.05f);
  EXPECT_NEAR(cam->transform().forward().y, -std::sin(10 * engine::Mathf::Deg2Rad), 1e-3f);
}

TEST_F(CameraTest, FieldOfViewWidensWithSpeedAndReachesTheCamera) {
  cam->minimumFov = 50;
  cam->maximumFov = 70;
  cam->fovSpeed = 100;
  engine.RunGameTime(1);
  EXPECT_NEAR(cam->fieldOfView, 50, 0.2f);
  EXPECT_FLOAT_EQ(lens->fieldOfView, cam->fieldOfView);
  car->Button(engine::ButtonKind::Gas)->pressing = true;
  engine.RunGameTime(4);
  EXPECT_NEAR(cam->fieldOfView, 50 + 20 * car->speed / 100, 0.5f);
  EXPECT_GT(lens->fieldOfView, 55);
}

TEST_F(CameraTest, ComesInInFrontOfAWallBehindTheCarAndGoesBackOutWhenItIsGone) {
  cam->distance = 7;
  cam->height = 2.8f;
  engine.RunGameTime(1);
  const engine::Vector3 t = car->transform().position();
  engine::GameObject* wall = engine.CreateGameObject("Wall");
  wall->transform().SetPosition(t + engine::Vector3{0, 1, -4});
  wall->AddComponent<engine::BoxCollider>()->SetSize({6, 6, 0.4f});
  engine.RunGameTime(0.2);
  const engine::Vector3 in = cam->transform().position();
  EXPECT_GT(in.z, t.z - 4 + 0.2f) << "the camera stays on the car's side of the wall";
  EXPECT_LT(in.z, t.z) << "still behind the car";

  engine.Destroy(wall);
  engine.RunGameTime(1);
  EXPECT_NEAR(cam->transform().position().z, t.z - 7, 0.1f);
}

TEST_F(CameraTest, AutoFocusFitsTheTargetsSize) {
  cam->autoFocus = true;
  engine.RunGameTime(0.1);
  // The car is 4.2 m long and 0.8 m high.
  EXPECT_NEAR(cam->distance, 4.2f * 1.5f + 2, 1e-3f);
  EXPECT_NEAR(cam->height, 0.8f * 1.5f + 0.8f, 1e-3f);
  cam->height = 4.7f;  // the game's own setting sticks afterwards
  engine.RunGameTime(0.1);
  EXPECT_FLOAT_EQ(cam->height, 4.7f);
}

}  // namespace
}  // namespace vehicle_test
