#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/ui_types.h"
#include "tests/platform/vehicles/vehicle_fixture.h"

namespace vehicle_test {
namespace {

using engine::ButtonKind;
using engine::VehicleButton;

class ButtonTest : public VehicleTest {
 protected:
  VehicleButton* Make(const std::string& name, ButtonKind kind, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = engine.CreateGameObject(name);
    if (parent) o->transform().SetParent(&parent->transform(), false);
    // Set before the button wakes, as scene data is.
    o->SetActive(false);
    auto* b = o->AddComponent<VehicleButton>();
    b->kind = kind;
    o->SetActive(true);
    return b;
  }
  engine::Gamepad& pad() { return engine.input().gamepad; }
  static engine::Gamepad Connected(float rightTrigger = 0) {
    engine::Gamepad p;
    p.connected = true;
    p.rightTrigger = rightTrigger;
    return p;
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

// Keys, touch and game code ramp `input` as a stick pushed over and let go:
// steering builds up over 0.6 s and centres in 0.25 s, the pedals go down
// briskly; scene data may set its own rates.
TEST_F(ButtonTest, InputRampsAfterPressingByKindAndAHiddenButtonReportsPressing) {
  struct Case {
    ButtonKind kind;
    float sensitivity;  // below 0: the kind's own
    double riseSeconds, fallSeconds;
  };
  const Case cases[] = {{ButtonKind::Gas, -1, 0.4, 0.2},    {ButtonKind::Brake, -1, 0.25, 1.0 / 6},
                        {ButtonKind::Left, -1, 0.625, 0.25}, {ButtonKind::Right, -1, 0.625, 0.25},
                        {ButtonKind::Gas, 5, 0.2, 0.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + ", sensitivity " + std::to_string(c.sensitivity));
    VehicleButton* b = Make("B", c.kind);
    b->sensitivity = c.sensitivity;
    b->pressing = true;
    engine.RunFor(c.riseSeconds / 2);
    EXPECT_NEAR(b->input, 0.5f, 0.06f);
    EXPECT_NEAR(b->Value(), b->input, 1e-6f);
    engine.RunFor(c.riseSeconds / 2 + 0.02);
    EXPECT_FLOAT_EQ(b->input, 1.0f);
    b->pressing = false;
    engine.RunFor(c.fallSeconds / 2);
    EXPECT_NEAR(b->input, 0.5f, 0.06f);
    engine.Destroy(b->gameObject());
  }

  VehicleButton* gas = Make("Gas", ButtonKind::Gas);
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

// A gas pedal drawn on a canvas: 200x200 in the bottom right corner of a 1280x720 screen.
class PointerButtonTest : public ButtonTest {
 protected:
  PointerButtonTest() {
    engine::GameObject* canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    gas = Make("Gas", ButtonKind::Gas, canvas);
    auto* rect = gas->gameObject().AddComponent<engine::Rect>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 0};
    rect->sizeDelta = {200, 200};
    gas->gameObject().AddComponent<engine::Image>();
  }
  const engine::ScreenSize screen{1280, 720};
  engine::PointerRouter router;
  VehicleButton* gas = nullptr;
};

TEST_F(PointerButtonTest, APointerHeldOnTheButtonPressesItAndLettingGoReleasesIt) {
  router.Down(engine, screen, 1, 1200, 650);
  EXPECT_TRUE(gas->pressing);
  EXPECT_TRUE(router.IsPressed(gas->gameObject()));
  engine.RunFor(0.2);  // the pedal goes down over 0.4 s
  EXPECT_NEAR(gas->input, 0.5f, 0.01f);
  engine.RunFor(0.25);
  EXPECT_FLOAT_EQ(gas->input, 1.0f);
  router.Up(engine, screen, 1, 1200, 650);
  EXPECT_FALSE(gas->pressing);
  engine.RunFor(0.1);
  EXPECT_NEAR(gas->input, 0.5f, 0.01f);

  router.Down(engine, screen, 2, 640, 360);  // off the button
  EXPECT_FALSE(gas->pressing);
  router.Down(engine, screen, 3, 1100, 600);
  router.Up(engine, screen, 3, 100, 100);  // slid off before letting go: still released
  EXPECT_FALSE(gas->pressing);
  router.Down(engine, screen, 3, 1100, 600);
  router.ReleaseAll(engine);  // focus loss
  EXPECT_FALSE(gas->pressing);

  EXPECT_TRUE(engine::PressWidget(engine, "Canvas/Gas", true));
  EXPECT_TRUE(gas->pressing);
  EXPECT_TRUE(engine::PressWidget(engine, "Canvas/Gas", false));
  EXPECT_FALSE(gas->pressing);
}

TEST_F(PointerButtonTest, KeysStillWorkBesideThePointer) {
  engine.input().keysDown = {"up"};
  engine.RunFrames(1);
  EXPECT_TRUE(gas->pressing);
  engine.input().keysDown.clear();
  engine.RunFrames(1);
  EXPECT_FALSE(gas->pressing);
  router.Down(engine, screen, 1, 1200, 650);
  engine.RunFrames(3);  // no key change: the pointer keeps holding it
  EXPECT_TRUE(gas->pressing);
}

// Hiding the controls lets go of them; showing them again shows only what
// the player holds then, whatever game code left pressed.
TEST_F(PointerButtonTest, AHiddenButtonLetsGoAndShowsOnlyWhatThePlayerHoldsWhenShownAgain) {
  engine::GameObject* canvas = engine.Find("Canvas");
  auto* canvasComponent = canvas->GetComponent<engine::Canvas>();
  struct Case {
    const char* name;
    bool keyHeld;      // the player holds the gas key throughout
    bool gameHolds;    // game code presses the button while it is hidden
    bool byCanvas;     // hidden by switching the canvas off, not by deactivating
    bool pressedWhileHidden;
    bool pressedWhenShown;
  };
  const Case cases[] = {
      {"key held, deactivated", true, false, false, false, true},
      {"key held, canvas off", true, false, true, false, true},
      {"nothing held, game presses while hidden", false, true, false, true, false},
      {"nothing held, game presses under a canvas switched off", false, true, true, true, false},
      {"pointer held when hidden", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.input().keysDown.clear();
    engine.RunFrames(2);
    if (c.keyHeld) engine.input().keysDown = {"up"};
    if (!c.keyHeld) router.Down(engine, screen, 1, 1200, 650);
    engine.RunFrames(2);
    ASSERT_TRUE(gas->pressing);
    c.byCanvas ? canvasComponent->SetEnabled(false) : canvas->SetActive(false);
    engine.RunFrames(2);
    EXPECT_FALSE(gas->pressing) << "a hidden control is let go";
    if (c.gameHolds) gas->pressing = true;
    engine.RunFrames(30);
    EXPECT_EQ(gas->pressing, c.pressedWhileHidden);
    EXPECT_EQ(gas->Value() > 0, c.pressedWhileHidden) << "only the game drives through hidden controls";
    c.byCanvas ? canvasComponent->SetEnabled(true) : canvas->SetActive(true);
    engine.RunFrames(1);
    EXPECT_EQ(gas->pressing, c.pressedWhenShown);
    router.ReleaseAll(engine);
  }
  engine.input().keysDown.clear();
  canvas->SetActive(false);
  engine.input().keysDown = {"up"};
  engine.RunFrames(3);
  EXPECT_FALSE(gas->pressing) << "keys do nothing to a control that is not on screen";
}

TEST_F(ButtonTest, EachControllerInputHoldsItsButtonByHowFarItIsPushed) {
  const VehicleButton* buttons[] = {Make("Gas", ButtonKind::Gas), Make("Brake", ButtonKind::Brake),
                                    Make("Left", ButtonKind::Left), Make("Right", ButtonKind::Right)};
  struct Case {
    const char* name;
    void (*set)(engine::Gamepad&);         // on a connected, neutral controller
    float expected[engine::kButtonKinds];  // settled input of gas, brake, left, right
  };
  const Case cases[] = {
      {"half right trigger", [](engine::Gamepad& p) { p.rightTrigger = 0.5f; }, {0.5f, 0, 0, 0}},
      {"a", [](engine::Gamepad& p) { p.buttons = {"a"}; }, {1, 0, 0, 0}},
      {"left trigger", [](engine::Gamepad& p) { p.leftTrigger = 0.8f; }, {0, 0.8f, 0, 0}},
      {"b", [](engine::Gamepad& p) { p.buttons = {"b"}; }, {0, 1, 0, 0}},
      {"stick left", [](engine::Gamepad& p) { p.leftX = -0.4f; }, {0, 0, 0.4f, 0}},
      {"stick right", [](engine::Gamepad& p) { p.leftX = 0.7f; }, {0, 0, 0, 0.7f}},
      {"d-pad", [](engine::Gamepad& p) { p.buttons = {"dpleft"}; }, {0, 0, 1, 0}},
      {"trigger and a",
       [](engine::Gamepad& p) {
         p.rightTrigger = 0.3f;
         p.buttons = {"a"};
       },
       {1, 0, 0, 0}},
      {"stick up is no gas", [](engine::Gamepad& p) { p.leftY = 1; }, {0, 0, 0, 0}},
      {"disconnected",
       [](engine::Gamepad& p) {
         p.connected = false;
         p.leftX = 1;
         p.rightTrigger = 1;
       },
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    pad() = Connected();
    c.set(pad());
    engine.RunFor(0.5);
    for (int k = 0; k < engine::kButtonKinds; ++k) {
      EXPECT_NEAR(buttons[k]->input, c.expected[k], 0.01f) << c.name << ", button " << k;
      EXPECT_EQ(buttons[k]->pressing, c.expected[k] > 0) << c.name << ", button " << k;
    }
    pad() = {};
    engine.RunFor(0.5);
  }
}

TEST_F(ButtonTest, TheControllerMapsStraightThroughActsOnChangesAndOnlyShapesInputWhenAloneHoldingIt) {
  VehicleButton* gas = Make("Gas", ButtonKind::Gas);
  pad() = Connected(1);
  engine.RunFrames(1);  // an analogue trigger maps straight through, no ramp
  EXPECT_FLOAT_EQ(gas->input, 1.0f);
  pad().rightTrigger = 0.2f;
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(gas->input, 0.2f);
  pad().rightTrigger = 0;
  engine.RunFrames(1);
  EXPECT_FALSE(gas->pressing);
  EXPECT_EQ(gas->input, 0.0f);
  pad().rightTrigger = 0.2f;
  engine.RunFrames(1);

  gas->pressing = false;  // the game lets go while the trigger is held
  engine.RunFrames(3);
  EXPECT_FALSE(gas->pressing);
  EXPECT_EQ(gas->input, 0.0f);
  pad().rightTrigger = 0.6f;  // no release in between: no change
  engine.RunFrames(3);
  EXPECT_FALSE(gas->pressing);
  pad().rightTrigger = 0;
  engine.RunFrames(1);
  pad().rightTrigger = 0.6f;
  engine.RunFor(0.5);
  EXPECT_TRUE(gas->pressing);
  EXPECT_NEAR(gas->input, 0.6f, 0.01f);

  engine.input().keysDown = {"up"};  // a key beside a partly pulled trigger is full gas
  engine.RunFor(0.5);
  EXPECT_FLOAT_EQ(gas->input, 1.0f);
  engine.input().keysDown.clear();
  engine.RunFor(0.5);
  EXPECT_TRUE(gas->pressing);  // the trigger still holds it
  EXPECT_NEAR(gas->input, 0.6f, 0.01f);
  gas->PointerDown();  // so does a finger on the button
  engine.RunFor(0.5);
  EXPECT_FLOAT_EQ(gas->input, 1.0f);
  gas->PointerUp();
  pad() = {};
  engine.RunFrames(1);
  gas->useGamepad = false;  // a button left to touch and keys
  pad() = Connected(1);
  engine.RunFor(0.5);
  EXPECT_FALSE(gas->pressing);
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
