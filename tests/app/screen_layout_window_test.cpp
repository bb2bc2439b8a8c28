// The game's screens in a window at phone sizes (Xvfb, software GL), judged
// by the widgets' own screen rectangles and kept as screenshots in
// <build>/screenshots/: level 0 with a banner up and no control under it, its
// completion panel, the car page and the level grid without a control or
// text over another, the
// main menu on a portrait and on a wide phone, and a parking finish with the
// parked car in view under the praise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "core/progress/global_scripts.h"
#include "platform/engine/engine.h"
#include "platform/render/ad_overlay_layout.h"
#include "platform/render/run_windowed.h"
#include "platform/render/window.h"
#include "platform/sdk/simulated_ad_mediation.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/opaque_cover.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_pointer.h"
#include "tests/platform/render/virtual_display.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A game on a fresh data folder with a window of the given size, on the
// simulated clock (one frame is 1/60 s however long it takes to draw).
struct Session {
  Session(int width, int height, const std::string& mode, int level, std::vector<std::string> overrides = {}) {
    game::GlobalScripts::ResetToDefaults();
    game::app::CommandLine line;
    line.config.assetsPath = GAME_SOURCE_DIR "/assets";
    line.config.dataDir = data.path() / "data";
    line.config.logToStdout = false;
    line.config.headless = false;
    line.config.fixedStep = true;
    overrides.push_back("sdk.mediation.manual=true");  // no ad shows but the ones a test puts up
    overrides.push_back("device.internet=false");     // and no house ad
    line.config.overrides = overrides;
    if (!mode.empty()) line.mode = mode;
    if (level >= 0) line.level = level;
    game = game::app::CreateGame(line.config);
    game::app::ApplyPlayFlags(line, *game.engine);
    engine::WindowOptions wo;
    wo.width = width;
    wo.height = height;
    wo.audio = false;
    wo.vsync = false;
    wo.fontFolders = {GAME_SOURCE_DIR "/assets/fonts"};
    window = std::make_unique<engine::Window>(*game.engine, wo);
  }
  ~Session() {
    window.reset();
    game.engine.reset();
  }
  engine::Engine& e() { return *game.engine; }
  engine::ScreenSize screen() const { return window->size(); }

  // Steps (without drawing) until `done` holds; false after `frames` frames.
  bool StepUntil(const std::function<bool()>& done, int frames = 60 * 60) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      window->PollEvents();
      e().Step();
    }
    return done();
  }
  void Steps(int frames) {
    StepUntil([] { return false; }, frames);
  }
  bool Shown(const std::string& path) {
    const engine::GameObject* o = e().Find(path);
    return o && o->activeInHierarchy();
  }
  // Waits for the control to show, clicks it and lets the page settle.
  void Press(const std::string& path) {
    ASSERT_TRUE(StepUntil([&] { return Shown(path); })) << path << " never showed";
    Steps(30);
    ASSERT_TRUE(e().Click(path)) << path;
    Steps(90);
  }
  // Draws a frame and keeps it as <build>/screenshots/<name>.
  engine::TextureRef Screenshot(const std::string& name) {
    window->PollEvents();
    e().Step();
    window->Render();
    engine::TextureRef shot = window->Capture();
    EXPECT_EQ(engine::WritePng(fs::path(GAME_BINARY_DIR) / "screenshots" / name, *shot), "");
    window->Present();
    return shot;
  }

  testing_support::TempDir data;
  game::app::Game game;
  std::unique_ptr<engine::Window> window;
};

// What a player reads or presses: controls (buttons, sliders, held pedals)
// and shown texts, with the rectangle they take on screen.
struct Item {
  const engine::GameObject* object;
  engine::ScreenRect rect;
  bool control;
};

bool IsControl(const engine::GameObject& o) {
  for (const auto& c : o.components()) {
    const auto* b = dynamic_cast<const engine::Behaviour*>(c.get());
    if (b && b->enabled() &&
        (dynamic_cast<const engine::Button*>(b) || dynamic_cast<const engine::Slider*>(b) ||
         dynamic_cast<const engine::PointerPressHandler*>(b)))
      return true;
  }
  return false;
}

// The box a text's glyphs take inside its rectangle, from its length and size
// (a generous advance of 0.6 em), placed by its alignment.
std::optional<engine::ScreenRect> Ink(const engine::GameObject& o, const engine::ScreenRect& r, float scale) {
  const auto* t = o.GetComponent<engine::Text>();
  if (!t || !t->enabled() || t->color.a <= 0 || t->text.empty()) return std::nullopt;
  const float em = t->fontSize * scale;
  const float natural = 0.6f * em * static_cast<float>(t->text.size());
  const float lines = t->wrap && r.width > 0 ? std::ceil(natural / r.width) : 1;
  const float w = std::min(natural, r.width), h = std::min(lines * 1.15f * em, r.height);
  const int a = static_cast<int>(t->alignment);
  const float x = r.x + (r.width - w) * static_cast<float>(a % 3) / 2;
  const float y = r.y + (r.height - h) * static_cast<float>(a / 3) / 2;
  return engine::ScreenRect{x, y, w, h};
}

bool Within(const engine::GameObject& inner, const engine::GameObject& outer);

bool Inside(const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
  return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.right() <= outer.right() + 1 &&
         inner.bottom() <= outer.bottom() + 1;
}

// An opaque image drawn over earlier items hides those inside it (a lock
// plate over a level's number), and a modal panel's dimmed backdrop over the
// whole screen hides everything before it (the level's controls under the
// completion panel), except the control it belongs to.
void HideUnder(std::vector<Item>& items, const engine::GameObject& o, const engine::ScreenRect& r,
               engine::ScreenSize screen) {
  const auto* image = o.GetComponent<engine::Image>();
  if (!image || !image->enabled()) return;
  const bool backdrop = image->color.a >= 0.3f && image->raycastTarget && r.x <= 0 && r.y <= 0 &&
                        r.right() >= screen.width && r.bottom() >= screen.height;
  if (image->color.a < 0.99f && !backdrop) return;
  std::erase_if(items, [&](const Item& i) { return Inside(i.rect, r) && !Within(o, *i.object); });
}

// Everything drawn from the topmost opaque cover on (what it hides does not count).
std::vector<Item> Items(const engine::Engine& e, engine::ScreenSize screen) {
  const auto cover = engine::FindOpaqueCover(e, screen);
  bool hidden = cover.has_value();
  std::vector<Item> items;
  for (const engine::Canvas* canvas : engine::CanvasesInDrawOrder(e)) {
    if (hidden && canvas != cover->canvas) continue;
    engine::VisitWidgets(*canvas, screen, [&](const engine::WidgetVisit& w) {
      if (hidden && w.object != cover->object) return;
      hidden = false;
      if (w.rect.width <= 0 || w.rect.height <= 0) return;
      HideUnder(items, *w.object, w.rect, screen);
      if (IsControl(*w.object)) items.push_back({w.object, w.rect, true});
      else if (auto ink = Ink(*w.object, w.rect, w.scale)) items.push_back({w.object, *ink, false});
    });
  }
  return items;
}

bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b, float margin = 2) {
  return std::min(a.right(), b.right()) - std::max(a.x, b.x) > margin &&
         std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y) > margin;
}

bool Within(const engine::GameObject& inner, const engine::GameObject& outer) {
  for (const engine::Transform* t = &inner.transform(); t; t = t->parent())
    if (&t->gameObject() == &outer) return true;
  return false;
}

std::string PathOf(const engine::GameObject& o) {
  std::string path = o.name();
  for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

std::string Describe(const Item& i) {
  std::ostringstream s;
  s << PathOf(*i.object) << " [" << i.rect.x << "," << i.rect.y << " " << i.rect.width << "x" << i.rect.height << "]";
  return s.str();
}

// No control over another control, no text over another text, no text over a
// control it is not part of; every control inside the screen (a ticker's
// text scrolls past the edges).
std::vector<std::string> Overlaps(const std::vector<Item>& items, engine::ScreenSize screen) {
  std::vector<std::string> faults;
  for (const Item& i : items)
    if (i.control && (i.rect.x < -1 || i.rect.y < -1 || i.rect.right() > screen.width + 1 || i.rect.bottom() > screen.height + 1))
      faults.push_back("off screen: " + Describe(i));
  for (size_t a = 0; a < items.size(); ++a)
    for (size_t b = a + 1; b < items.size(); ++b) {
      const Item &i = items[a], &j = items[b];
      if (!Overlap(i.rect, j.rect)) continue;
      if (i.control && j.control && (Within(*i.object, *j.object) || Within(*j.object, *i.object))) continue;
      if (i.control != j.control) {
        const Item& control = i.control ? i : j;
        const Item& text = i.control ? j : i;
        if (Within(*text.object, *control.object)) continue;
      }
      faults.push_back(Describe(i) + " overlaps " + Describe(j));
    }
  return faults;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

// The car page and the level grid of a fresh install, reached as a player does.
void ToCarPage(Session& s) {
  s.e().LoadSceneNow("MainMenu");
  s.Press("Canvas/WelcomePanel/Card/Claim");
  s.Press("Canvas/MainPanel/Play");
  s.Press("Canvas/ModePanel/CarTransport");
  ASSERT_TRUE(s.StepUntil([&] { return s.Shown("Canvas/CarPage/Select"); }));
  s.Steps(60);
}

class ScreenLayoutWindow : public ::testing::Test {
 protected:
  testing_support::VirtualDisplay display{"2400x1280x24"};
};

TEST_F(ScreenLayoutWindow, LevelZeroKeepsEveryControlClearOfTheBanner) {
  ASSERT_TRUE(display.ok());
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Session s(w, h, "CarT_Mode_", 0);
    s.e().LoadSceneNow("Haulstead");
    auto* ads = dynamic_cast<engine::SimulatedAdMediation*>(s.e().Service<engine::AdMediation>());
    ASSERT_NE(ads, nullptr);
    ads->CreateBanner("level-banner", engine::AdViewPosition::BottomCenter);
    ads->ShowBanner("level-banner");
    ads->CompleteLoad(engine::AdFormat::Banner, "level-banner");
    ASSERT_TRUE(s.StepUntil([&] { return !ads->Overlay().views.empty(); })) << "the banner never showed";
    s.Steps(120);
    const engine::ScreenRect banner =
        engine::AdViewRect(engine::AdFormat::Banner, engine::AdViewPosition::BottomCenter, s.screen());
    const std::vector<Item> items = Items(s.e(), s.screen());
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const Item& i) { return i.control; }));
    std::vector<std::string> under;
    for (const Item& i : items)
      if (Overlap(i.rect, banner, 0)) under.push_back(Describe(i));
    EXPECT_TRUE(under.empty()) << "under the banner:" << Join(under);
    EXPECT_TRUE(Overlaps(items, s.screen()).empty()) << Join(Overlaps(items, s.screen()));
    s.Screenshot("level0_banner_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  }
}

TEST_F(ScreenLayoutWindow, CarPageAndLevelGridHaveNothingOverAnything) {
  ASSERT_TRUE(display.ok());
  Session s(1280, 720, "", -1);
  ToCarPage(s);
  auto items = Items(s.e(), s.screen());
  EXPECT_TRUE(Overlaps(items, s.screen()).empty()) << "car page:" << Join(Overlaps(items, s.screen()));
  s.Screenshot("layout_car_page.png");
  s.Press("Canvas/CarPage/Select");
  ASSERT_TRUE(s.StepUntil([&] { return s.Shown("Canvas/LevelScreen/LevelPanel"); }));
  s.Steps(120);
  items = Items(s.e(), s.screen());
  EXPECT_GT(std::count_if(items.begin(), items.end(), [](const Item& i) { return i.control; }), 20);
  EXPECT_TRUE(Overlaps(items, s.screen()).empty()) << "level grid:" << Join(Overlaps(items, s.screen()));
  s.Screenshot("layout_level_grid.png");
}

TEST_F(ScreenLayoutWindow, MainMenuLaysOutOnAPortraitAndOnAWidePhone) {
  ASSERT_TRUE(display.ok());
  for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{2400, 1080}, std::pair{1170, 540}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Session s(w, h, "", -1);
    s.e().LoadSceneNow("MainMenu");
    s.Press("Canvas/WelcomePanel/Card/Claim");
    ASSERT_TRUE(s.StepUntil([&] { return s.Shown("Canvas/MainPanel/Play"); }));
    s.Steps(120);
    const auto items = Items(s.e(), s.screen());
    EXPECT_GT(items.size(), 10u);
    EXPECT_TRUE(Overlaps(items, s.screen()).empty()) << Join(Overlaps(items, s.screen()));
    s.Screenshot("layout_main_menu_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  }
}

TEST_F(ScreenLayoutWindow, LevelCompletePanelLabelsItsFiguresClearOfEachOther) {
  ASSERT_TRUE(display.ok());
  Session s(1280, 720, "CarT_Mode_", 0, {"autopilot.enabled=true"});
  s.e().LoadSceneNow("Haulstead");
  ASSERT_TRUE(s.StepUntil([&] { return s.Shown("Panels/CompletedPanel/Buttons/Collect"); }, 90 * 60))
      << "the level was not won";
  s.Steps(90);
  ASSERT_TRUE(s.Shown("Panels/CompletedPanel/AwardCaption"));
  const auto items = Items(s.e(), s.screen());
  EXPECT_TRUE(Overlaps(items, s.screen()).empty()) << Join(Overlaps(items, s.screen()));
  s.Screenshot("layout_level_complete.png");
}

// Light level of a pixel of a captured frame (RGBA, top row first).
int Luma(const engine::Texture& shot, int x, int y) {
  const uint8_t* p = &shot.pixels[(static_cast<size_t>(y) * shot.width + x) * 4];
  return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
}

TEST_F(ScreenLayoutWindow, ParkingFinishKeepsTheParkedCarInView) {
  ASSERT_TRUE(display.ok());
  Session s(1280, 720, "CarP_Mode_", 0, {"autopilot.enabled=true"});
  s.e().LoadSceneNow("Parking");
  ASSERT_TRUE(s.StepUntil([&] { return s.Shown("Canvas/FillingImage"); }, 90 * 60)) << "the level was not won";
  s.Steps(90);  // halfway through the praise
  ASSERT_TRUE(s.Shown("Canvas/FillingImage"));
  EXPECT_FALSE(s.Shown("Canvas/ControllerPanel")) << "the autopilot closes the instructions as a player does";
  const engine::TextureRef shot = s.Screenshot("parking_finish.png");
  // The world is drawn: next to no black, and the middle of the view (where
  // the camera keeps the car) is not one flat colour.
  int dark = 0, count = 0;
  for (int y = 0; y < shot->height; y += 8)
    for (int x = 0; x < shot->width; x += 8, ++count) dark += Luma(*shot, x, y) < 25;
  EXPECT_LT(dark, count / 20) << "the 3D view is black";
  int lo = 255, hi = 0;
  for (int y = 400; y < 560; y += 4)
    for (int x = 540; x < 740; x += 4) lo = std::min(lo, Luma(*shot, x, y)), hi = std::max(hi, Luma(*shot, x, y));
  EXPECT_GT(hi - lo, 60) << "no car in the middle of the view";
}

}  // namespace
