#include "tests/platform/vehicles/vehicle_fixture.h"

namespace vehicle_test {
namespace {

using engine::BikeController;
using engine::ButtonKind;

class BikeTest : public VehicleTest {
 protected:
  void SetUp() override {
    Ground();
    bike = Spawn("Bike", {0, 1, 0})->GetComponent<BikeController>();
  }
  BikeController* bike = nullptr;
};

TEST_F(BikeTest, StaysUprightOnAStraightRun) {
  engine.RunGameTime(1);
  EXPECT_EQ(BikeController::Current(), bike);
  EXPECT_EQ(bike->wheelCount(), 2);
  bike->Button(ButtonKind::Gas)->pressing = true;
  float worstRoll = 0;
  for (int i = 0; i < 8 * 60; ++i) {
    engine.Step();
    worstRoll = std::max(worstRoll, std::fabs(bike->rollAngle));
  }
  EXPECT_LT(worstRoll, 3.0f);
  EXPECT_GT(bike->transform().position().z, 40.0f);
  EXPECT_NEAR(bike->transform().position().x, 0.0f, 1.0f);
  EXPECT_GT(bike->speed, 30.0f);
}

TEST_F(BikeTest, TheStabiliserRightsATiltedBikeThatWouldOtherwiseFall) {
  struct Case {
    const char* name;
    float strength, damping;
    bool upright;
  };
  const Case cases[] = {{"stabilised", 5000, 600, true}, {"no stabiliser", 0, 0, false}};
  for (const Case& c : cases) {
    bike->uprightStrength = c.strength;
    bike->uprightDamping = c.damping;
    bike->transform().SetPositionAndRotation({0, 1, 0}, engine::Quaternion::Euler(0, 0, 12));
    bike->rigidbody()->SetVelocity({});
    bike->rigidbody()->SetAngularVelocity({});
    engine.RunGameTime(3);
    const float tilt = std::acos(std::clamp(bike->transform().up().y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
    if (c.upright) {
      EXPECT_LT(tilt, 2.0f) << c.name;
    } else {
      EXPECT_GT(tilt, 45.0f) << c.name;
    }
  }
}

TEST_F(BikeTest, SwitchedOffMovedAndSwitchedOnItRidesFromThere) {
  engine.RunGameTime(1);
  engine::GameObject& o = bike->gameObject();
  o.SetActive(false);
  EXPECT_EQ(BikeController::Current(), nullptr);
  o.transform().SetPositionAndRotation({20, 1, 5}, engine::Quaternion::Euler(0, 90, 0));
  engine.RunGameTime(0.5);
  o.SetActive(true);
  bike->rigidbody()->SetIsKinematic(false);
  bike->rigidbody()->SetUseGravity(true);
  engine.RunGameTime(1);
  EXPECT_NEAR(o.transform().position().x, 20, 0.05f);
  bike->Button(ButtonKind::Gas)->pressing = true;
  engine.RunGameTime(3);
  EXPECT_GT(o.transform().position().x, 30.0f);  // heading +x now
  EXPECT_NEAR(o.transform().position().z, 5, 1.0f);
}

}  // namespace
}  // namespace vehicle_test
