#include "tests/platform/vehicles/vehicle_fixture.h"

namespace vehicle_test {
namespace {

using engine::ButtonKind;
using engine::VehicleButton;

class ButtonTest : public VehicleTest {
 protected:
  VehicleButton* Make(const std::string& name, ButtonKind kind) {
    engine::GameObject* o = engine.CreateGameObject(name);
    // Set before the button wakes, as scene data is.
    o->SetActive(false);
    auto* b = o->AddComponent<VehicleButton>();
    b->kind = kind;
    o->SetActive(true);
    return b;
  }
};

TEST_F(ButtonTest, TheLastCreatedButtonIsTheInstanceOverallAndOfItsKind) {
  VehicleButton* gas = Make("Gas", ButtonKind::Gas);
  VehicleButton* brake = Make("Brake", ButtonKind::Brake);
  EXPECT_EQ(VehicleButton::instance.get(), brake);
  EXPECT_EQ(VehicleButton::Instance(ButtonKind::Gas), gas);
  EXPECT_EQ(VehicleButton::Instance(ButtonKind::Brake), brake);
  VehicleButton* gas2 = Make("Gas2", ButtonKind::Gas);
  EXPECT_EQ(VehicleButton::instance.get(), gas2);
  EXPECT_EQ(VehicleButton::Instance(ButtonKind::Gas), gas2);
  engine.Destroy(gas2->gameObject());
  engine.RunFrames(1);
  EXPECT_EQ(VehicleButton::Instance(ButtonKind::Gas), nullptr);  // a destroyed button is no instance
}

TEST_F(ButtonTest, InputFollowsPressingSmoothlyAndAHiddenButtonReportsPressing) {
  VehicleButton* gas = Make("Gas", ButtonKind::Gas);
  gas->pressing = true;
  engine.RunFor(0.1);  // sensitivity 5 per second
  EXPECT_NEAR(gas->input, 0.5f, 0.01f);
  EXPECT_NEAR(gas->Value(), 0.5f, 0.01f);
  engine.RunFor(0.2);
  EXPECT_FLOAT_EQ(gas->input, 1.0f);
  gas->pressing = false;
  engine.RunFor(0.1);
  EXPECT_NEAR(gas->input, 0.5f, 0.01f);

  gas->gameObject().SetActive(false);
  EXPECT_EQ(gas->Value(), 0.0f);
  gas->pressing = true;
  EXPECT_EQ(gas->Value(), 1.0f);
  gas->Release();
  EXPECT_EQ(gas->Value(), 0.0f);
  EXPECT_EQ(gas->input, 0.0f);
}

TEST_F(ButtonTest, KeysPressAndReleaseOnlyWhenTheyChange) {
  VehicleButton* gas = Make("Gas", ButtonKind::Gas);
  VehicleButton* left = Make("Left", ButtonKind::Left);
  left->keys = {"q"};
  engine.input().keysDown = {"up", "a"};
  engine.RunFrames(1);
  EXPECT_TRUE(gas->pressing);
  EXPECT_FALSE(left->pressing);  // its own keys replace the defaults
  gas->pressing = false;         // the game lets go while the key is held
  engine.RunFrames(3);
  EXPECT_FALSE(gas->pressing);
  engine.input().keysDown = {"w", "q"};
  engine.RunFrames(1);
  EXPECT_FALSE(gas->pressing);  // still held ("up" to "w" is no change of the button's keys being down)
  EXPECT_TRUE(left->pressing);
  engine.input().keysDown.clear();
  engine.RunFrames(1);
  EXPECT_FALSE(left->pressing);
  engine.input().keysDown = {"w"};
  engine.RunFrames(1);
  EXPECT_TRUE(gas->pressing);
}

TEST_F(ButtonTest, SceneDataNamesTheKind) {
  auto* source = engine.LoadResource("VehicleControls");
  ASSERT_NE(source, nullptr);
  engine.Instantiate(*source);
  EXPECT_EQ(&VehicleButton::Instance(ButtonKind::Right)->gameObject(), engine.Find("VehicleControls(Clone)/Right"));
  EXPECT_EQ(&VehicleButton::instance->gameObject(), engine.Find("VehicleControls(Clone)/Right"));
  EXPECT_EQ(&VehicleButton::Instance(ButtonKind::Brake)->gameObject(), engine.Find("VehicleControls(Clone)/Brake"));
}

}  // namespace
}  // namespace vehicle_test
