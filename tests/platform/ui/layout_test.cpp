#include <cmath>
#include <vector>

#include "platform/ui/image_fill.h"
#include "platform/ui/opaque_cover.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/ui_layout.h"
#include "tests/platform/ui/scene_fixture.h"
#include "tests/platform/ui/ui_test_types.h"

namespace {

class LayoutTest : public testing_support::SceneFixture {
 protected:
  LayoutTest() { ui_test::RegisterAll(engine.classDb()); }
  engine::ScreenRect At(const char* path, engine::ScreenSize screen) {
    auto r = engine::LayoutRect(*engine.FindByPath(path), screen);
    EXPECT_TRUE(r) << path;
    return r.value_or(engine::ScreenRect{});
  }
};

void ExpectRect(const engine::ScreenRect& r, float x, float y, float w, float h, const std::string& what) {
  EXPECT_NEAR(r.x, x, 0.01f) << what;
  EXPECT_NEAR(r.y, y, 0.01f) << what;
  EXPECT_NEAR(r.width, w, 0.01f) << what;
  EXPECT_NEAR(r.height, h, 0.01f) << what;
}

TEST_F(LayoutTest, RectChainGivesScreenRectanglesAtEachResolution) {
  ASSERT_EQ(LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "TopBar", "components": [{"type": "Rect", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1],
       "pivot": [0.5, 1], "sizeDelta": [-40, 100], "anchoredPosition": [0, -20]}}], "children": [
      {"name": "Coins", "components": [{"type": "Rect", "fields": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
         "pivot": [1, 0.5], "sizeDelta": [200, 60], "anchoredPosition": [-10, 0]}}]}]},
    {"name": "Grown", "scale": [2, 2, 1], "position": [100, 0, 0],
     "components": [{"type": "Rect", "fields": {"sizeDelta": [100, 50]}}],
     "children": [{"name": "Half", "components": [{"type": "Rect", "fields": {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}}]}]},
    {"name": "Fill"}]}]})"),
            "");
  // At the design resolution one canvas unit is one pixel.
  const engine::ScreenSize hd{1280, 720};
  ExpectRect(At("Canvas/TopBar", hd), 20, 20, 1240, 100, "top bar");
  ExpectRect(At("Canvas/TopBar/Coins", hd), 1050, 40, 200, 60, "coins");
  ExpectRect(At("Canvas/Grown", hd), 640 + 100 - 100, 360 - 50, 200, 100,
             "scaled about the pivot, moved by localPosition");
  ExpectRect(At("Canvas/Grown/Half", hd), 640, 310, 100, 100, "child inherits the scale");
  ExpectRect(At("Canvas/Fill", hd), 0, 0, 1280, 720, "no Rect fills the parent");

  // A wide phone: the whole 1280x720 design fits (the height's ratio, 1.5),
  // the extra width goes to the anchors.
  const engine::ScreenSize phone{2400, 1080};
  const float s = 1.5f;
  ExpectRect(At("Canvas/TopBar", phone), 20 * s, 20 * s, 2400 - 40 * s, 100 * s, "phone top bar");
  ExpectRect(At("Canvas/TopBar/Coins", phone), 2400 - 30 * s - 200 * s, (20 + 20) * s, 200 * s, 60 * s, "phone coins");
}

TEST_F(LayoutTest, CanvasOrderAndScaleModes) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Hud", "components": [{"type": "Canvas", "fields": {"sortingOrder": 2}}]},
    {"name": "Menu", "components": [{"type": "Canvas", "fields": {"scaleMode": "ConstantPixelSize", "scaleFactor": 1.5}}],
     "children": [{"name": "Sub", "components": [{"type": "Canvas", "fields": {"sortingOrder": -9}}]}]},
    {"name": "Off", "components": [{"type": "Canvas", "enabled": false}]},
    {"name": "Back", "components": [{"type": "Canvas", "fields": {"sortingOrder": -1, "matchWidthOrHeight": 1}}]}]})"),
            "");
  std::vector<std::string> names;
  for (auto* c : engine::CanvasesInDrawOrder(engine)) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Back", "Menu", "Hud"}));
  EXPECT_FLOAT_EQ(engine.Find("Menu")->GetComponent<engine::Canvas>()->ScaleFor(2400, 1080), 1.5f);
  EXPECT_FLOAT_EQ(engine.Find("Back")->GetComponent<engine::Canvas>()->ScaleFor(2400, 1080), 1.5f);
}

TEST_F(LayoutTest, ScreenMatchModesFitTheReferenceResolution) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Expand", "components": [{"type": "Canvas"}]},
    {"name": "Shrink", "components": [{"type": "Canvas", "fields": {"screenMatchMode": "Shrink"}}]},
    {"name": "Blend", "components": [{"type": "Canvas", "fields": {"screenMatchMode": "MatchWidthOrHeight",
                                                                   "matchWidthOrHeight": 0.5}}]}]})"),
            "");
  const auto scale = [&](const char* name, float w, float h) {
    return engine.Find(name)->GetComponent<engine::Canvas>()->ScaleFor(w, h);
  };
  EXPECT_FLOAT_EQ(scale("Expand", 2400, 1080), 1.5f);
  EXPECT_FLOAT_EQ(scale("Expand", 720, 1280), 0.5625f);
  EXPECT_FLOAT_EQ(scale("Shrink", 2400, 1080), 1.875f);
  EXPECT_FLOAT_EQ(scale("Blend", 2400, 1080), std::sqrt(1.875f * 1.5f));
}

TEST(SafeRectTest, TheLargestFreeRectangleBesideEachCover) {
  struct Case {
    const char* name;
    engine::ScreenSize screen;
    std::vector<engine::ScreenRect> covers;
    engine::ScreenRect expected;
  } cases[] = {
      {"no cover", {1280, 720}, {}, {0, 0, 1280, 720}},
      {"bottom banner: the space above it", {1280, 720}, {{320, 620, 640, 100}}, {0, 0, 1280, 620}},
      {"top-left MRec: the space to its right", {1280, 720}, {{0, 0, 600, 500}}, {600, 0, 680, 720}},
      {"banner and MRec together", {1280, 720}, {{320, 620, 640, 100}, {0, 0, 600, 500}}, {600, 0, 680, 620}},
      {"a cover off the screen changes nothing", {1280, 720}, {{0, 800, 100, 100}}, {0, 0, 1280, 720}},
      {"portrait: a centred 16:9 band", {720, 1280}, {}, {0, 437.5f, 720, 405}},
      {"portrait banner below the band", {720, 1280}, {{40, 1180, 640, 100}}, {0, 437.5f, 720, 405}},
  };
  for (const Case& c : cases) {
    const engine::ScreenRect r = engine::SafeRect(c.screen, c.covers);
    ExpectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.name);
  }
}

TEST_F(LayoutTest, ControlsLayOutInTheSafeAreaWhileBackdropsFillTheScreen) {
  ASSERT_EQ(LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "Rect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
     "children": [
      {"name": "Brake", "components": [{"type": "Rect", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0],
         "pivot": [1, 0], "sizeDelta": [100, 100], "anchoredPosition": [-20, 20]}}]},
      {"name": "Card", "components": [{"type": "Rect", "fields": {"sizeDelta": [600, 400]}}]}]}]}]})"),
            "");
  engine::SafeArea::Of(engine).SetCovers([](engine::ScreenSize) {
    return std::vector<engine::ScreenRect>{{320, 620, 640, 100}};  // the banner at 1280x720
  });
  const engine::ScreenSize hd{1280, 720};
  const float s = 620.0f / 720;  // the design's height fits the 620 pixels above the banner
  ExpectRect(At("Canvas/Panel", hd), 0, 0, 1280, 720, "a stretched panel still fills the screen");
  ExpectRect(At("Canvas/Panel/Brake", hd), 1280 - 120 * s, 620 - 120 * s, 100 * s, 100 * s, "brake above the banner");
  ExpectRect(At("Canvas/Panel/Card", hd), 640 - 300 * s, 310 - 200 * s, 600 * s, 400 * s, "card centred above it");
  engine::SafeArea::Of(engine).SetCovers(nullptr);
  ExpectRect(At("Canvas/Panel/Brake", hd), 1160, 600, 100, 100, "banner gone: back in the corner");
}

TEST_F(LayoutTest, TheOpaqueCoverIsTheLastScreenFillingPlainImage) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
      {"name": "Back", "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 1]}}]}]},
    {"name": "Menu", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}], "children": [
      {"name": "Backdrop", "components": [{"type": "Image", "fields": {"color": [0.1, 0.1, 0.1, 1]}}]},
      {"name": "Dim", "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}}]},
      {"name": "Small", "components": [{"type": "Rect", "fields": {"sizeDelta": [100, 100]}},
                                       {"type": "Image", "fields": {"color": [1, 1, 1, 1]}}]}]}]})"),
            "");
  const engine::ScreenSize hd{1280, 720};
  auto cover = engine::FindOpaqueCover(engine, hd);
  ASSERT_TRUE(cover);
  EXPECT_EQ(cover->object->name(), "Backdrop") << "translucent and small images hide nothing";
  engine.FindByPath("Menu/Backdrop")->SetActive(false);
  cover = engine::FindOpaqueCover(engine, hd);
  ASSERT_TRUE(cover);
  EXPECT_EQ(cover->object->name(), "Back");
  engine.FindByPath("Hud/Back")->GetComponent<engine::Image>()->color.a = 0.9f;
  EXPECT_FALSE(engine::FindOpaqueCover(engine, hd));
}

TEST(ImageFillTest, FillFansCoverTheFilledShare) {
  const engine::ScreenRect r{10, 20, 200, 100};
  using M = engine::FillMethod;
  struct Case {
    const char* name;
    M method;
    int origin;
    float amount;
    bool clockwise;
    float area;
  } cases[] = {
      {"empty", M::Horizontal, 0, 0, true, 0},
      {"over full clamps", M::Horizontal, 0, 1.5f, true, 20000},
      {"loading bar from the left", M::Horizontal, 0, 0.25f, true, 5000},
      {"vertical from the top", M::Vertical, 1, 0.5f, true, 10000},
      {"radial quarter", M::Radial360, 2, 0.25f, true, 5000},
      {"radial three quarters, anticlockwise", M::Radial360, 0, 0.75f, false, 15000},
      {"radial eighth from the right: by angle, not area", M::Radial360, 1, 0.125f, true, 3750},
      {"radial full", M::Radial360, 0, 1, true, 20000},
  };
  for (const auto& c : cases) {
    const auto fan = engine::FillFan(r, c.method, c.origin, c.amount, c.clockwise);
    EXPECT_NEAR(engine::FanArea(fan), c.area, 1) << c.name;
  }
  // Where the partial fills sit.
  EXPECT_EQ(engine::FillFan(r, M::Horizontal, 0, 0.25f, true)[1], (engine::ScreenPoint{60, 20}));
  EXPECT_EQ(engine::FillFan(r, M::Horizontal, 1, 0.25f, true)[0], (engine::ScreenPoint{160, 20}));
  EXPECT_EQ(engine::FillFan(r, M::Vertical, 0, 0.5f, true)[0], (engine::ScreenPoint{10, 70}));
  // A clockwise quarter from the top covers the top right: its fan passes the top right corner.
  const auto quarter = engine::FillFan(r, M::Radial360, 2, 0.25f, true);
  EXPECT_EQ(quarter[0], (engine::ScreenPoint{110, 70}));
  EXPECT_NEAR(quarter[1].x, 110, 1e-3);
  EXPECT_NEAR(quarter[1].y, 20, 1e-3);
  EXPECT_NEAR(quarter[2].x, 210, 1e-3);
  EXPECT_NEAR(quarter[2].y, 20, 1e-3);
}

}  // namespace
