// Window mode under a virtual display: a small scene drawn to a screenshot.
#include <stb/stb_image.h>

#include <set>

#include "platform/render/data/render_data_types.h"
#include "platform/render/data/sky.h"
#include "platform/render/run_windowed.h"
#include "platform/render/window.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_layout.h"
#include "tests/platform/render/gltf_fixture.h"
#include "tests/platform/render/virtual_display.h"
#include "tests/platform/ui/scene_fixture.h"
#include "tests/platform/ui/ui_test_types.h"

namespace {

// Ground, boxes, a gradient sky, a canvas with a title, a loading bar and a button.
constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 4, -10], "rotation": [15, 0, 0],
   "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
  {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
  {"name": "Sky", "components": [{"type": "Skybox", "fields": {"material": {"top": [0.2, 0.45, 0.85], "bottom": [0.75, 0.85, 0.95]}}}]},
  {"name": "Ground", "components": [{"type": "MeshRenderer", "fields": {"shape": "Plane", "size": [200, 1, 200], "color": [0.3, 0.55, 0.25]}}]},
  {"name": "Crate", "position": [-2, 0.5, 0], "rotation": [0, 30, 0], "components": [{"type": "MeshRenderer", "fields": {"color": [0.8, 0.3, 0.2]}}]},
  {"name": "Truck", "position": [2, 1, 2], "components": [{"type": "MeshRenderer", "fields": {"size": [2, 2, 4], "color": [0.9, 0.8, 0.1]}}]},
  {"name": "Tank", "position": [0, 1, 5], "components": [{"type": "MeshRenderer", "fields": {"shape": "Cylinder", "size": [1.5, 2, 1.5], "color": [0.6, 0.6, 0.65]}}]},
  {"name": "Ball", "position": [-4, 1, 4], "components": [{"type": "MeshRenderer", "fields": {"shape": "Sphere", "size": [2, 2, 2], "color": [0.2, 0.4, 0.9]}}]},
  {"id": "game", "name": "Game", "components": [{"type": "Counter"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Title", "components": [{"type": "Rect", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 120]}},
       {"type": "Text", "fields": {"text": "HAULSTEAD", "fontSize": 72, "fontStyle": "Bold", "color": [1, 1, 1]}}]},
    {"name": "Bar", "components": [{"type": "Rect", "fields": {"anchoredPosition": [0, -150], "sizeDelta": [600, 30]}},
       {"type": "Image", "fields": {"type": "Filled", "fillAmount": 0.6, "color": [0.2, 0.8, 0.3]}}]},
    {"name": "Play", "components": [{"type": "Rect", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
         "anchoredPosition": [-60, 60], "sizeDelta": [320, 120]}},
       {"type": "Image", "fields": {"color": [0.95, 0.45, 0.1]}},
       {"type": "Button", "fields": {"onClick": [{"target": "game", "component": "Counter", "op": "Hit"}]}}],
     "children": [{"name": "Label", "components": [{"type": "Text", "fields": {"text": "PLAY", "fontSize": 48, "fontStyle": "Bold", "color": [1, 1, 1]}}]}]}]}
]})";

class WindowTest : public testing_support::SceneFixture {
 protected:
  WindowTest() {
    ui_test::RegisterAll(engine.classDb());
    engine::RegisterRenderDataTypes(engine.classDb());
    EXPECT_EQ(LoadScene(kScene), "");
  }
  struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
  };
  static Pixels ReadPng(const std::filesystem::path& file) {
    Pixels p;
    int n = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 4);
    if (data) p.rgba.assign(data, data + static_cast<size_t>(p.w) * p.h * 4);
    stbi_image_free(data);
    return p;
  }
  static int Distance(const uint8_t* a, const uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
  }

  testing_support::VirtualDisplay display;
};

TEST_F(WindowTest, ScreenshotShowsTheSceneAndTheButton) {
  ASSERT_TRUE(display.ok()) << "no display and Xvfb did not start";
  engine::WindowOptions options;
  options.audio = false;
  options.vsync = false;
  options.seconds = 0.5;
  options.screenshot = dir.path() / "shot.png";
  options.fontFolders = {GAME_SOURCE_DIR "/assets/fonts"};
  ASSERT_EQ(engine::RunWindowed(engine, options), 0) << testing::PrintToString(logs.Errors());
  const Pixels shot = ReadPng(*options.screenshot);
  ASSERT_EQ(shot.w, 1280);
  ASSERT_EQ(shot.h, 720);

  std::set<uint32_t> colours;
  for (size_t i = 0; i < shot.rgba.size(); i += 4 * 97)
    colours.insert(shot.rgba[i] << 16 | shot.rgba[i + 1] << 8 | shot.rgba[i + 2]);
  EXPECT_GT(colours.size(), 20u) << "the frame is (nearly) one flat colour";

  // The sky near the top left corner, the ground at the bottom middle, the button's middle.
  const uint8_t* sky = shot.At(40, 40);
  const uint8_t* ground = shot.At(640, 700);
  const auto button = engine::LayoutRect(*engine.FindByPath("Canvas/Play"), {1280, 720});
  ASSERT_TRUE(button);
  const uint8_t* buttonPixel = shot.At(static_cast<int>(button->x + 20), static_cast<int>(button->y + 20));
  EXPECT_GT(sky[2], sky[0]) << "the sky is blue";
  EXPECT_GT(ground[1], ground[2]) << "the ground is green";
  EXPECT_GT(Distance(buttonPixel, sky), 120) << "the button shows over the scene";
  EXPECT_GT(buttonPixel[0], 180);  // orange
  EXPECT_LT(buttonPixel[2], 90);
}

TEST_F(WindowTest, FramesReportWhatWasDrawn) {
  ASSERT_TRUE(display.ok());
  engine::WindowOptions options;
  options.audio = false;
  options.vsync = false;
  options.hidden = true;
  options.fontFolders = {GAME_SOURCE_DIR "/assets/fonts"};
  engine::Window window(engine, options);
  EXPECT_TRUE(window.PollEvents());
  engine.Step();
  const engine::RenderStats stats = window.Render();
  EXPECT_EQ(stats.meshes, 5);
  EXPECT_EQ(stats.drawCalls, 4);  // one per shape
  EXPECT_EQ(stats.widgets, 5);    // canvas, title, bar, button, label
  EXPECT_EQ(stats.culled, 0);
  engine.FindByPath("Canvas/Play")->SetActive(false);
  engine::GameObject* crate = engine.Find("Crate");
  crate->SetActive(false);
  const engine::RenderStats after = window.Render();
  EXPECT_EQ(after.meshes, 4);
  EXPECT_EQ(after.widgets, 3);
  // A box behind the camera is collected but left out of the frame.
  crate->transform().SetPosition({0, 4, -30});
  crate->SetActive(true);
  const engine::RenderStats behind = window.Render();
  EXPECT_EQ(behind.meshes, 5);
  EXPECT_EQ(behind.culled, 1);
  EXPECT_EQ(behind.drawCalls, 4);  // the truck still needs the box batch
}

// A model seen from straight above: the quad's texture is red on its left
// half and green on its right, and the screen shows exactly that.
class ModelWindowTest : public testing_support::SceneFixture {
 protected:
  ModelWindowTest() { engine::RegisterRenderDataTypes(engine.classDb()); }
  testing_support::VirtualDisplay display;
};

TEST_F(ModelWindowTest, TexturedModelShowsItsTextureColoursWhereTheyBelong) {
  ASSERT_TRUE(display.ok());
  Write("models/quad.gltf", testing_support::TexturedQuadGltf().dump());
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 3, 0], "rotation": [90, 0, 0],
     "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 1]}}]},
    {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "fields": {"intensity": 1.2}}]},
    {"name": "Quad", "components": [{"type": "ModelRenderer", "fields": {"model": "quad"}}]}
  ]})"),
            "");
  engine::WindowOptions options;
  options.audio = false;
  options.vsync = false;
  options.hidden = true;
  options.seconds = 0.2;
  options.screenshot = dir.path() / "model.png";
  options.fontFolders = {GAME_SOURCE_DIR "/assets/fonts"};
  ASSERT_EQ(engine::RunWindowed(engine, options), 0) << testing::PrintToString(logs.Errors());
  EXPECT_TRUE(logs.Errors().empty()) << testing::PrintToString(logs.Errors());
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(options.screenshot->c_str(), &w, &h, &n, 4);
  ASSERT_TRUE(px);
  auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * w + x) * 4; };
  // The quad spans about +-208 px around the centre at this distance and field of view.
  const unsigned char* left = at(w / 2 - 104, h / 2);
  const unsigned char* right = at(w / 2 + 104, h / 2);
  const unsigned char* outside = at(40, h / 2);
  EXPECT_GT(left[0], 150);
  EXPECT_LT(left[1], 60);
  EXPECT_GT(right[1], 150);
  EXPECT_LT(right[0], 60);
  EXPECT_GT(outside[2], 200) << "the background around the quad";
  EXPECT_LT(outside[0], 40);
  stbi_image_free(px);
}

// Boxes with and without a texture are separate batches of one mesh: each
// is drawn where it stands, shadows on (the shadow pass draws them first).
TEST_F(ModelWindowTest, TexturedAndPlainBoxesOfOneMeshEachDrawWhereTheyStand) {
  ASSERT_TRUE(display.ok());
  Write("textures/white.png", testing_support::PngBytes(1, 1, {255, 255, 255, 255}));
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -6],
     "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 1]}}]},
    {"name": "Sun", "rotation": [0, 0, 0], "components": [{"type": "Light"}]},
    {"name": "Left", "position": [-2, 0, 0], "components": [{"type": "MeshRenderer", "fields": {"color": [0, 1, 0], "texture": "white"}}]},
    {"name": "Right", "position": [2, 0, 0], "components": [{"type": "MeshRenderer", "fields": {"color": [1, 0, 0]}}]}
  ]})"),
            "");
  engine::WindowOptions options;
  options.audio = false;
  options.vsync = false;
  options.hidden = true;
  options.seconds = 0.2;
  options.screenshot = dir.path() / "boxes.png";
  options.fontFolders = {GAME_SOURCE_DIR "/assets/fonts"};
  ASSERT_EQ(engine::RunWindowed(engine, options), 0) << testing::PrintToString(logs.Errors());
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(options.screenshot->c_str(), &w, &h, &n, 4);
  ASSERT_TRUE(px);
  // 2 m either side at 6 m with a 60 degree view: about 208 px from the centre.
  const unsigned char* left = px + (static_cast<size_t>(h / 2) * w + w / 2 - 208) * 4;
  const unsigned char* right = px + (static_cast<size_t>(h / 2) * w + w / 2 + 208) * 4;
  EXPECT_GT(left[1], 100) << "the textured green box";
  EXPECT_LT(left[0], 60);
  EXPECT_GT(right[0], 100) << "the plain red box";
  EXPECT_LT(right[1], 60);
  stbi_image_free(px);
}

// Frames drawn one after another through a window, read back.
class FrameWindowTest : public testing_support::SceneFixture {
 protected:
  FrameWindowTest() { engine::RegisterRenderDataTypes(engine.classDb()); }
  engine::TextureRef Frame(engine::Window& window) {
    window.Render();
    return window.Capture();
  }
  static const uint8_t* At(const engine::Texture& t, int x, int y) {
    return &t.pixels[(static_cast<size_t>(y) * t.width + x) * 4];
  }
  static engine::WindowOptions Options() {
    engine::WindowOptions options;
    options.audio = false;
    options.vsync = false;
    options.hidden = true;
    options.fontFolders = {GAME_SOURCE_DIR "/assets/fonts"};
    return options;
  }
  testing_support::VirtualDisplay display;
};

// Seen from 12 m straight above a white floor (about 52 px a metre), a box
// hangs 2 m up and the sun, tilted 45 degrees towards +z, throws its shadow
// 2 m further along z: up the screen from the box.
TEST_F(FrameWindowTest, TheShadowFollowsItsCasterAndStaysWhileNothingMoves) {
  ASSERT_TRUE(display.ok());
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 12, 0], "rotation": [90, 0, 0],
     "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 1]}}]},
    {"name": "Sun", "rotation": [45, 0, 0], "components": [{"type": "Light"}]},
    {"name": "Floor", "components": [{"type": "MeshRenderer", "fields": {"shape": "Plane", "size": [40, 1, 40]}}]},
    {"name": "Box", "position": [-2, 2, 0], "components": [{"type": "MeshRenderer", "fields": {"color": [1, 0, 0]}}]}
  ]})"),
            "");
  engine::Window window(engine, Options());
  window.PollEvents();
  const int left = 640 - 104, right = 640 + 104, y = 360 - 104;
  auto shadowAt = [&](const engine::Texture& t, int x) { return At(t, x, y)[0] + 60 < At(t, 640, 600)[0]; };
  const engine::TextureRef first = Frame(window);
  EXPECT_TRUE(shadowAt(*first, left));
  EXPECT_FALSE(shadowAt(*first, right));
  const engine::TextureRef again = Frame(window);
  EXPECT_TRUE(shadowAt(*again, left)) << "the kept shadow map still shows the shadow";
  engine.Find("Box")->transform().SetPosition({2, 2, 0});
  const engine::TextureRef moved = Frame(window);
  EXPECT_FALSE(shadowAt(*moved, left)) << "the old shadow is gone";
  EXPECT_TRUE(shadowAt(*moved, right));
}

// Faces turned away are left out, but a mirrored box (negative size) still
// shows its outside, and a plane shows from behind as well as from in front.
TEST_F(FrameWindowTest, MirroredBoxesAndPlanesSeenFromBehindStillShow) {
  ASSERT_TRUE(display.ok());
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -6],
     "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 1]}}]},
    {"name": "Sun", "rotation": [30, 20, 0], "components": [{"type": "Light"}]},
    {"name": "Mirrored", "position": [-2, 0, 0], "components": [{"type": "MeshRenderer", "fields": {"size": [-1, 1, 1], "color": [0, 1, 0]}}]},
    {"name": "Plane", "position": [2, 0, 0], "rotation": [90, 0, 0], "components": [{"type": "MeshRenderer", "fields": {"shape": "Plane", "color": [1, 0, 0]}}]}
  ]})"),
            "");
  engine::Window window(engine, Options());
  window.PollEvents();
  const engine::TextureRef shot = Frame(window);
  const uint8_t* mirrored = At(*shot, 640 - 208, 360);
  const uint8_t* plane = At(*shot, 640 + 208, 360);
  EXPECT_GT(mirrored[1], 60) << "the mirrored green box";
  EXPECT_LT(mirrored[2], 60);
  EXPECT_GT(plane[0], 60) << "the red plane, seen from its back";
  EXPECT_LT(plane[2], 60);
}

// Thin layers stacked 2 cm apart, as roads lie on verges on the ground:
// the depth pass and the shading pass agree, so the top layer shows
// everywhere, with no hole onto the layers below or the background.
TEST_F(FrameWindowTest, StackedLayersShowTheTopOneWithoutHoles) {
  ASSERT_TRUE(display.ok());
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 6, -12], "rotation": [25, 0, 0],
     "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 1]}}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "MeshRenderer", "fields": {"size": [60, 1, 60], "color": [0, 1, 0]}}]},
    {"name": "Verge", "position": [0, 0.01, 0], "components": [{"type": "MeshRenderer", "fields": {"size": [50, 0.02, 50], "color": [0, 1, 1]}}]},
    {"name": "Road", "position": [0, 0.03, 0], "components": [{"type": "MeshRenderer", "fields": {"size": [40, 0.02, 40], "color": [1, 0, 0]}}]}
  ]})"),
            "");
  engine::Window window(engine, Options());
  window.PollEvents();
  const engine::TextureRef shot = Frame(window);
  int wrong = 0;
  for (int y = 420; y < 720; y += 9)
    for (int x = 0; x < 1280; x += 9) {
      const uint8_t* p = At(*shot, x, y);
      wrong += !(p[0] > 60 && p[1] < 40 && p[2] < 40);
    }
  EXPECT_EQ(wrong, 0) << "pixels of the lower screen not showing the red top layer";
}

TEST_F(FrameWindowTest, ANewSkyShowsOnTheNextFrame) {
  ASSERT_TRUE(display.ok());
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "rotation": [-20, 0, 0], "components": [{"type": "Camera"}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
    {"name": "Sky", "components": [{"type": "Skybox", "fields": {"material": {"top": [0.1, 0.2, 0.9], "bottom": [0.5, 0.6, 0.9], "clouds": 0}}}]}
  ]})"),
            "");
  engine::Window window(engine, Options());
  window.PollEvents();
  const engine::TextureRef blue = Frame(window);
  EXPECT_GT(At(*blue, 640, 100)[2], 150);
  EXPECT_LT(At(*blue, 640, 100)[0], 120);
  engine::SkyMaterial dusk;
  dusk.top = {0.9f, 0.2f, 0.1f, 1};
  dusk.bottom = {0.9f, 0.5f, 0.3f, 1};
  dusk.clouds = 0;
  engine::SetSky(engine, dusk);
  const engine::TextureRef red = Frame(window);
  EXPECT_GT(At(*red, 640, 100)[0], 150);
  EXPECT_LT(At(*red, 640, 100)[2], 120);
}

// A page behind an opaque backdrop is kept between frames: an unchanged
// frame draws nothing again, a moved widget only its old and new place, and
// the picture is the one a new window draws of the same page.
TEST_F(FrameWindowTest, AKeptPageRedrawsOnlyWhatChangedAndLooksAsIfDrawnAnew) {
  ASSERT_TRUE(display.ok());
  ui_test::RegisterAll(engine.classDb());
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Backdrop", "components": [{"type": "Rect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
         {"type": "Image", "fields": {"color": [0.1, 0.1, 0.3]}}]},
      {"name": "Title", "components": [{"type": "Rect", "fields": {"anchoredPosition": [0, 200], "sizeDelta": [600, 100]}},
         {"type": "Text", "fields": {"text": "MENU", "fontSize": 64, "fontStyle": "Bold", "color": [1, 1, 1]}}]},
      {"name": "Mover", "components": [{"type": "Rect", "fields": {"anchoredPosition": [-300, 0], "sizeDelta": [100, 100]}},
         {"type": "Image", "fields": {"color": [1, 0, 0]}}]}]}
  ]})"),
            "");
  const auto same = [](const engine::Texture& a, const engine::Texture& b) {
    int differ = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) differ += std::abs(a.pixels[i] - b.pixels[i]) > 2;
    return a.width == b.width && a.height == b.height && differ == 0;
  };
  engine::TextureRef moved;
  {
    engine::Window window(engine, Options());
    window.PollEvents();
    const engine::RenderStats first = window.Render();
    EXPECT_EQ(first.redrawnPixels, 1280 * 720);
    const engine::TextureRef before = window.Capture();
    EXPECT_GT(At(*before, 340, 360)[0], 200) << "the red box at its first place";
    const engine::RenderStats still = window.Render();
    EXPECT_EQ(still.redrawnPixels, 0);
    EXPECT_TRUE(same(*before, *window.Capture()));

    engine.FindByPath("Canvas/Mover")->GetComponent<engine::Rect>()->anchoredPosition = {300, 0};
    const engine::RenderStats after = window.Render();
    EXPECT_GT(after.redrawnPixels, 0);
    EXPECT_LT(after.redrawnPixels, 1280 * 720 / 2);
    moved = window.Capture();
    EXPECT_LT(At(*moved, 340, 360)[0], 60) << "the old place shows the backdrop again";
    EXPECT_GT(At(*moved, 940, 360)[0], 200);
  }
  engine::Window fresh(engine, Options());
  fresh.PollEvents();
  fresh.Render();
  EXPECT_TRUE(same(*moved, *fresh.Capture()));
}

}  // namespace
