#include <stb/stb_image_write.h>

#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image_slice.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_pointer.h"
#include "tests/platform/ui/scene_fixture.h"
#include "tests/platform/ui/ui_test_types.h"

namespace {

using ui_test::Counter;

class WidgetsTest : public testing_support::SceneFixture {
 protected:
  WidgetsTest() { ui_test::RegisterAll(engine.classDb()); }
  Counter& counter() { return *engine.FindByPath("Game")->GetComponent<Counter>(); }

  // A pause panel with buttons in each state a click must respect.
  std::string PauseScene() const {
    auto button = [](const char* name, const char* extra) {
      return std::string(R"({"name": ")") + name + R"(", )" + extra + R"("components": [{"type": "Image"},
        {"type": "Button", )" +
             (std::string(name) == "Disabled" ? R"("enabled": false, )" : "") + R"("fields": {)" +
             (std::string(name) == "Locked" ? R"("interactable": false, )" : "") +
             R"("onClick": [{"target": "game", "component": "Counter", "op": "Hit"},
                          {"target": "game", "component": "Counter", "op": "Add", "arg": 2}]}}]})";
    };
    return R"({"objects": [
      {"id": "game", "name": "Game", "components": [{"type": "Counter"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "PausePanel", "components": [{"type": "Image"}], "children": [)" +
           button("Resume", "") + "," + button("Locked", "") + "," + button("Hidden", R"("active": false, )") + "," +
           button("Disabled", "") + R"(]},
        {"name": "ClosedPanel", "active": false, "children": [)" +
           button("Inner", "") + R"(]}]},
      {"name": "Off", "components": [{"type": "Canvas", "enabled": false}], "children": [)" +
           button("Inner", "") + R"(]}
    ]})";
  }
};

TEST_F(WidgetsTest, ClickByPathRespectsInteractableActiveAndEnabled) {
  ASSERT_EQ(LoadScene(PauseScene()), "");
  struct Case {
    const char* path;
    bool found;   // engine.Click found an active object there
    bool raised;  // the button's calls ran
  } cases[] = {
      {"Canvas/PausePanel/Resume", true, true},    {"Canvas/PausePanel/Locked", true, false},
      {"Canvas/PausePanel/Hidden", false, false},  {"Canvas/PausePanel/Disabled", true, false},
      {"Canvas/ClosedPanel/Inner", false, false},  {"Off/Inner", true, false},
      {"Canvas/PausePanel/Nothing", false, false},
  };
  for (const auto& c : cases) {
    counter().calls.clear();
    EXPECT_EQ(engine.Click(c.path), c.found) << c.path;
    const std::vector<std::string> expected =
        c.raised ? std::vector<std::string>{"Hit", "Add 2"} : std::vector<std::string>{};
    EXPECT_EQ(counter().calls, expected) << c.path;
  }
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(WidgetsTest, ButtonStateChangesTakeEffectOnTheNextClick) {
  ASSERT_EQ(LoadScene(PauseScene()), "");
  auto* locked = engine.FindByPath("Canvas/PausePanel/Locked")->GetComponent<engine::Button>();
  locked->interactable = true;
  engine.Click("Canvas/PausePanel/Locked");
  engine.FindByPath("Canvas/PausePanel/Hidden")->SetActive(true);
  engine.Click("Canvas/PausePanel/Hidden");
  EXPECT_EQ(counter().calls.size(), 4u);
  engine.FindByPath("Canvas/PausePanel")->SetActive(false);
  engine.Click("Canvas/PausePanel/Resume");
  EXPECT_EQ(counter().calls.size(), 4u);
}

TEST_F(WidgetsTest, SliderClampsRoundsAndNotifiesOnChange) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"id": "game", "name": "Game", "components": [{"type": "Counter"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Fuel", "components": [{"type": "Slider", "fields": {"minValue": 0, "maxValue": 62, "value": 80,
         "wholeNumbers": true, "fillRect": "fill",
         "onValueChanged": [{"target": "game", "component": "Counter", "op": "Hit"}]}}],
       "children": [{"id": "fill", "name": "Fill", "components": [{"type": "Rect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}}, {"type": "Image"}]}]}]}
  ]})"),
            "");
  auto* s = engine.FindByPath("Canvas/Fuel")->GetComponent<engine::Slider>();
  auto* fill = engine.FindByPath("Canvas/Fuel/Fill")->GetComponent<engine::Rect>();
  EXPECT_FLOAT_EQ(s->value(), 62);  // scene value clamped to the range, without a call
  EXPECT_TRUE(counter().calls.empty());
  s->SetValue(30.6f);
  EXPECT_FLOAT_EQ(s->value(), 31);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 31.0f / 62);
  s->SetValue(31.2f);  // rounds to the same value: no call
  s->SetValue(-5);
  EXPECT_FLOAT_EQ(s->value(), 0);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0);
  EXPECT_EQ(counter().calls.size(), 2u);
  s->maxValue = 124;  // a new range moves the fill at the end of the frame
  s->SetValueWithoutNotify(62);
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
  EXPECT_EQ(counter().calls.size(), 2u);
}

TEST_F(WidgetsTest, GraphicsLoadTheirFieldsAndSprites) {
  const unsigned char px[4] = {255, 0, 0, 255};
  const auto file = dir.path() / "textures" / "coin.png";
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(stbi_write_png(file.c_str(), 1, 1, 4, px, 4));
  ASSERT_EQ(LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Coins", "components": [{"type": "Text", "fields": {"text": "250", "fontSize": 40, "alignment": "MiddleRight",
         "fontStyle": "Bold", "color": [1, 1, 0]}}]},
      {"name": "Icon", "components": [{"type": "Image", "fields": {"sprite": "coin", "type": "Filled",
         "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.25, "raycastTarget": false}}]},
      {"name": "Ad", "components": [{"type": "RawImage"}]}]}]})"),
            "");
  auto* text = engine.FindByPath("Canvas/Coins")->GetComponent<engine::Text>();
  EXPECT_EQ(text->text, "250");
  EXPECT_EQ(text->alignment, engine::TextAnchor::MiddleRight);
  EXPECT_EQ(text->fontStyle, engine::FontStyle::Bold);
  EXPECT_EQ(text->color, (engine::Color{1, 1, 0, 1}));
  auto* icon = engine.FindByPath("Canvas/Icon")->GetComponent<engine::Image>();
  ASSERT_TRUE(icon->sprite);
  EXPECT_EQ(icon->sprite->width, 1);
  EXPECT_EQ(icon->fillMethod, engine::FillMethod::Radial360);
  EXPECT_FALSE(icon->raycastTarget);
  EXPECT_FALSE(engine.FindByPath("Canvas/Ad")->GetComponent<engine::RawImage>()->texture);

  const std::string missing =
      LoadScene(R"({"objects": [{"name": "I", "components": [{"type": "Image", "fields": {"sprite": "nope"}}]}]})");
  EXPECT_NE(missing.find("texture 'nope'"), std::string::npos) << missing;
}

// Nine-slice: a 128-pixel skin with 40-pixel borders drawn at half scale keeps
// 20-pixel corners on any rectangle, and shrinks them evenly on one smaller
// than two corners; a bar's fill is the filled part of its rectangle.
TEST(ImageSliceTest, CornersKeepTheirSizeAndShrinkEvenlyWhenTheRectangleIsSmall) {
  struct Case {
    engine::ScreenRect rect;
    float corner;  // expected on-screen corner size
  };
  const Case cases[] = {{{10, 20, 300, 90}, 20}, {{0, 0, 30, 200}, 15}, {{0, 0, 100, 8}, 4}};
  for (const Case& c : cases) {
    const auto pieces = engine::SlicePieces(c.rect, 128, 128, 40, 0.5f);
    const engine::SlicePiece& topLeft = pieces[0];
    const engine::SlicePiece& middle = pieces[4];
    const engine::SlicePiece& bottomRight = pieces[8];
    EXPECT_FLOAT_EQ(topLeft.screen.x, c.rect.x);
    EXPECT_FLOAT_EQ(topLeft.screen.width, c.corner);
    EXPECT_FLOAT_EQ(topLeft.screen.height, c.corner);
    EXPECT_FLOAT_EQ(bottomRight.screen.right(), c.rect.right());
    EXPECT_FLOAT_EQ(bottomRight.screen.bottom(), c.rect.bottom());
    EXPECT_FLOAT_EQ(middle.screen.width, c.rect.width - 2 * c.corner);
    EXPECT_FLOAT_EQ(topLeft.u1, 40.0f / 128);  // corners always show the whole sprite corner
    EXPECT_FLOAT_EQ(middle.v0, 40.0f / 128);
    EXPECT_FLOAT_EQ(middle.v1, 88.0f / 128);
  }
  engine::Image bar;
  bar.type = engine::ImageType::Filled;
  bar.fillAmount = 0.25f;
  const engine::ScreenRect r{100, 50, 400, 20};
  EXPECT_EQ(engine::FilledPart(bar, r), (engine::ScreenRect{100, 50, 100, 20}));
  bar.fillOrigin = 1;
  EXPECT_EQ(engine::FilledPart(bar, r), (engine::ScreenRect{400, 50, 100, 20}));
  bar.fillMethod = engine::FillMethod::Vertical;
  bar.fillOrigin = 0;
  bar.fillAmount = 2;  // clamped
  EXPECT_EQ(engine::FilledPart(bar, r), r);
}

TEST_F(WidgetsTest, PointerHitsTopmostGraphicAndBubblesToItsButton) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"id": "game", "name": "Game", "components": [{"type": "Counter"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Play", "components": [{"type": "Rect", "fields": {"sizeDelta": [200, 100]}}, {"type": "Image"},
         {"type": "Button", "fields": {"onClick": [{"target": "game", "component": "Counter", "op": "Hit"}]}}],
       "children": [{"name": "Label", "components": [{"type": "Text", "fields": {"text": "PLAY"}}]}]},
      {"name": "Glow", "components": [{"type": "Image", "fields": {"raycastTarget": false}}]}]},
    {"name": "Popup", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}], "children": [
      {"name": "Panel", "active": false, "components": [{"type": "Image"}]}]}
  ]})"),
            "");
  const engine::ScreenSize screen{1280, 720};
  auto hit = engine::RaycastWidgets(engine, screen, 640, 360);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->graphic->name(), "Label");  // the label is drawn over the button; the click reaches the button
  ASSERT_TRUE(hit->handler);
  EXPECT_EQ(hit->handler->name(), "Play");
  EXPECT_EQ(hit->handlerRect, (engine::ScreenRect{540, 310, 200, 100}));
  engine::ClickObject(engine, *hit->handler);
  EXPECT_EQ(counter().calls.size(), 1u);

  EXPECT_FALSE(engine::RaycastWidgets(engine, screen, 100, 100));  // only a non-target image there

  engine.FindByPath("Popup/Panel")->SetActive(true);  // a popup over everything blocks the button
  hit = engine::RaycastWidgets(engine, screen, 640, 360);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->graphic->name(), "Panel");
  EXPECT_EQ(hit->handler, nullptr);
}

}  // namespace

namespace {

// An on-screen pedal: acts while held.
class Pedal : public engine::Behaviour, public engine::PointerPressHandler {
 public:
  bool pressing = false;
  int presses = 0;
  void OnPointerDown() override {
    pressing = true;
    ++presses;
  }
  void OnPointerUp() override { pressing = false; }
};

class PointerTest : public testing_support::SceneFixture {
 protected:
  PointerTest() {
    ui_test::RegisterAll(engine.classDb());
    engine.classDb().Register<Pedal, engine::Behaviour>("Pedal");
    EXPECT_EQ(LoadScene(R"({"objects": [
      {"id": "game", "name": "Game", "components": [{"type": "Counter"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Gas", "components": [{"type": "Rect", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [200, 200]}},
           {"type": "Image"}, {"type": "Pedal"}]},
        {"name": "Ok", "components": [{"type": "Rect", "fields": {"sizeDelta": [200, 100]}}, {"type": "Image"},
           {"type": "Button", "fields": {"onClick": [{"target": "game", "component": "Counter", "op": "Hit"}]}}]},
        {"name": "Volume", "components": [{"type": "Rect", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [400, 40]}},
           {"type": "Image"}, {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true}}]}]}]})"),
              "");
  }
  std::vector<std::string>& clicks() { return engine.FindByPath("Game")->GetComponent<ui_test::Counter>()->calls; }
  Pedal& gas() { return *engine.FindByPath("Canvas/Gas")->GetComponent<Pedal>(); }
  const engine::ScreenSize screen{1280, 720};
  engine::PointerRouter router;
};

TEST_F(PointerTest, ReleaseOverThePressedButtonClicksIt) {
  router.Down(engine, screen, 1, 640, 360);
  EXPECT_TRUE(router.IsPressed(*engine.FindByPath("Canvas/Ok")));
  EXPECT_TRUE(clicks().empty());
  router.Up(engine, screen, 1, 650, 370);
  EXPECT_EQ(clicks().size(), 1u);
  router.Down(engine, screen, 1, 640, 360);
  router.Up(engine, screen, 1, 20, 700);  // slid off before letting go
  EXPECT_EQ(clicks().size(), 1u);
  engine.FindByPath("Canvas/Ok")->GetComponent<engine::Button>()->interactable = false;
  router.Down(engine, screen, 1, 640, 360);
  EXPECT_EQ(router.pressCount(), 0);
  router.Up(engine, screen, 1, 640, 360);
  EXPECT_EQ(clicks().size(), 1u);
}

TEST_F(PointerTest, HeldPedalAndSecondFingerAndFocusLoss) {
  router.Down(engine, screen, 1, 1200, 650);
  EXPECT_TRUE(gas().pressing);
  router.Down(engine, screen, 2, 640, 360);  // a second finger taps the button meanwhile
  router.Up(engine, screen, 2, 640, 360);
  EXPECT_EQ(clicks().size(), 1u);
  EXPECT_TRUE(gas().pressing);
  router.ReleaseAll(engine);
  EXPECT_FALSE(gas().pressing);
  EXPECT_EQ(router.pressCount(), 0);
  EXPECT_TRUE(engine::PressWidget(engine, "Canvas/Gas", true));  // what play scripts do
  EXPECT_TRUE(gas().pressing);
  EXPECT_EQ(gas().presses, 2);
}

TEST_F(PointerTest, DraggingASliderSetsItsValue) {
  auto* s = engine.FindByPath("Canvas/Volume")->GetComponent<engine::Slider>();
  router.Down(engine, screen, 1, 100, 20);
  EXPECT_FLOAT_EQ(s->value(), 3);  // 100 of 400 pixels, rounded
  router.Move(engine, screen, 1, 390, 25);
  EXPECT_FLOAT_EQ(s->value(), 10);
  router.Move(engine, screen, 1, 900, 400);  // past the end clamps
  EXPECT_FLOAT_EQ(s->value(), 10);
  router.Up(engine, screen, 1, 900, 400);
  router.Move(engine, screen, 1, 0, 20);  // no longer held
  EXPECT_FLOAT_EQ(s->value(), 10);
}

}  // namespace
