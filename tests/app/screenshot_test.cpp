// The game in a window (Xvfb, software GL) on a fixed step:
// `game --fixed-step --screenshot FILE --seconds 2` writes a PNG of the demo
// scene whose button shows against the sky, and of the first transport level.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <string>

#include "tests/platform/render/virtual_display.h"
#include "tests/support/engine_fixture.h"

namespace {

bool kWhite(int r, int g, int b) { return r > 230 && g > 230 && b > 230; }

// Runs the game in the window with these arguments and loads its
// screenshot (RGBA, 1280x720); null when something failed.
unsigned char* Screenshot(const testing_support::TempDir& dir, const std::string& args, int& w, int& h) {
  const auto shot = dir.path() / "out.png";
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 '") + GAME_EXECUTABLE +
                          "' --fixed-step --data-dir '" + dir.path().string() + "' " + args + " --screenshot '" +
                          shot.string() + "' > '" + (dir.path() / "log.txt").string() + "' 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  int n = 0;
  return stbi_load(shot.c_str(), &w, &h, &n, 4);
}

TEST(GameWindow, ScreenshotShowsTheDemoScene) {
  testing_support::VirtualDisplay display;
  ASSERT_TRUE(display.ok()) << "no display and Xvfb did not start";
  testing_support::TempDir dir;
  int w = 0, h = 0;
  unsigned char* px = Screenshot(dir, "--scene Demo --seconds 2", w, h);
  ASSERT_NE(px, nullptr);
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 720);
  auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * w + x) * 4; };
  auto distance = [](const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
  };
  // Not one flat colour.
  int differing = 0;
  for (int y = 0; y < h; y += 16)
    for (int x = 0; x < w; x += 16) differing += distance(at(x, y), at(0, 0)) > 30;
  EXPECT_GT(differing, 100);
  // The play button (bottom right, 320x120, 60 px from the right and 120 px up) against the sky.
  const unsigned char* sky = at(640, 160);
  const unsigned char* button = at(1280 - 60 - 160, 720 - 120 - 60);
  EXPECT_GT(sky[2], sky[0]) << "the sky should be blue";
  EXPECT_GT(distance(button, sky), 100);
  stbi_image_free(px);
}

// Two fixed-step runs side by side of level 0 driven by its autopilot: the
// car, the camera and the level clock move every frame, and the last frame is
// the same on both however the machine shares its time between them.
TEST(GameWindow, AFixedStepRunShowsTheSameFrameEveryTime) {
  testing_support::VirtualDisplay display;
  ASSERT_TRUE(display.ok()) << "no display and Xvfb did not start";
  const std::string args = "--mode CarT_Mode_ --scene 2 --level 0 --seconds 2 --set autopilot.enabled=true";
  testing_support::TempDir dirs[2];
  int w[2] = {}, h[2] = {};
  auto second = std::async(std::launch::async, [&] { return Screenshot(dirs[1], args, w[1], h[1]); });
  unsigned char* px[2] = {Screenshot(dirs[0], args, w[0], h[0]), second.get()};
  ASSERT_NE(px[0], nullptr);
  ASSERT_NE(px[1], nullptr);
  ASSERT_EQ(w[0], 1280);
  ASSERT_EQ(w[1], w[0]);
  ASSERT_EQ(h[1], h[0]);
  int differing = 0;
  for (size_t i = 0; i < static_cast<size_t>(w[0]) * h[0] * 4; i += 4)
    differing += std::memcmp(px[0] + i, px[1] + i, 3) != 0;
  EXPECT_EQ(differing, 0) << "pixels that differ between the two runs";
  stbi_image_free(px[0]);
  stbi_image_free(px[1]);
}

// Level 0 of the transport scene in a window: the road, the parked truck, the
// player's car, the driving controls with their icons and the top bar with
// the coins and the clock.
TEST(GameWindow, ScreenshotShowsTransportLevelZero) {
  testing_support::VirtualDisplay display;
  ASSERT_TRUE(display.ok()) << "no display and Xvfb did not start";
  testing_support::TempDir dir;
  int w = 0, h = 0;
  unsigned char* px = Screenshot(dir, "--mode CarT_Mode_ --scene 2 --level 0 --seconds 3", w, h);
  ASSERT_NE(px, nullptr);
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 720);
  struct Spot {
    const char* what;
    int x, y;
    bool (*looks)(int r, int g, int b);
  };
  const Spot spots[] = {
      {"sky", 300, 160, [](int r, int, int b) { return b > r + 40 && b > 180; }},
      {"clock plate, dark", 712, 52, [](int r, int, int b) { return r < 60 && b < 80; }},
      {"clock icon, white", 585, 52, kWhite},
      {"clock figure 1, white", 631, 52, kWhite},  // the full 1:30 until the engine starts
      {"coin icon, gold", 50, 48, [](int r, int g, int b) { return r > 180 && g > 120 && b < 120; }},
      {"coin plate, dark", 200, 48, [](int r, int, int b) { return r < 60 && b < 80; }},
      {"pause icon, white", 1205, 65, kWhite},
      {"pause button, slate blue", 1185, 35, [](int r, int, int b) { return b > r + 40 && b < 200; }},
      {"fuel icon, white", 288, 104, kWhite},
      {"left arrow icon, white", 115, 605, kWhite},
      {"grey road", 430, 660, [](int r, int g, int b) { return std::abs(r - g) < 20 && std::abs(g - b) < 25 && r < 110; }},
      {"the car's blue body", 640, 560, [](int r, int, int b) { return b > r + 80; }},
      {"green gas button", 1120, 520, [](int r, int g, int b) { return g > r + 60 && g > b + 60; }},
      {"red brake button", 995, 640, [](int r, int g, int b) { return r > g + 50 && r > b + 50; }},
      {"orange cab of the parked truck", 752, 250, [](int r, int g, int b) { return r > 150 && g > 90 && b < 90; }},
  };
  for (const auto& s : spots) {
    const unsigned char* p = px + (static_cast<size_t>(s.y) * w + s.x) * 4;
    EXPECT_TRUE(s.looks(p[0], p[1], p[2]))
        << s.what << " at " << s.x << "," << s.y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
  }
  // The top bar shades the sky under it.
  const unsigned char* shaded = px + (static_cast<size_t>(8) * w + 400) * 4;
  const unsigned char* open = px + (static_cast<size_t>(160) * w + 400) * 4;
  EXPECT_LT(shaded[0] + shaded[1] + shaded[2] + 150, open[0] + open[1] + open[2]) << "the top bar's shade";
  stbi_image_free(px);
}

// Pause on level 0: the panel dims the level behind a full-screen backdrop
// and shows a card with an orange title strip and icon buttons.
TEST(GameWindow, PauseShowsATitledCardOverADimmedLevel) {
  testing_support::VirtualDisplay display;
  ASSERT_TRUE(display.ok()) << "no display and Xvfb did not start";
  testing_support::TempDir dir;
  std::ofstream(dir.path() / "pause.txt") << "0 await GameCanvas/Pause\n+0.5 click GameCanvas/Pause\n";
  int w = 0, h = 0;
  unsigned char* px = Screenshot(
      dir, "--mode CarT_Mode_ --scene 2 --level 0 --seconds 3 --script '" + (dir.path() / "pause.txt").string() + "'", w, h);
  ASSERT_NE(px, nullptr);
  ASSERT_EQ(w, 1280);
  auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * w + x) * 4; };
  struct Spot {
    const char* what;
    int x, y;
    bool (*looks)(int r, int g, int b);
  };
  const Spot spots[] = {
      {"grass dimmed by the backdrop", 100, 400, [](int r, int g, int b) { return g < 90 && r < 60 && b < 60; }},
      {"sky dimmed by the backdrop", 300, 160, [](int, int, int b) { return b < 130; }},
      {"the card, dark blue", 400, 600, [](int r, int, int b) { return b > r + 20 && b < 110; }},
      {"the title strip, orange", 450, 210, [](int r, int g, int b) { return r > 190 && g > 90 && g < 170 && b < 60; }},
      {"the resume button, blue", 530, 340, [](int r, int, int b) { return b > r + 100; }},
      {"the resume button's play icon, white", 580, 340, kWhite},
      {"the menu button's home icon, white", 597, 540, kWhite},
  };
  for (const auto& s : spots) {
    const unsigned char* p = at(s.x, s.y);
    EXPECT_TRUE(s.looks(p[0], p[1], p[2]))
        << s.what << " at " << s.x << "," << s.y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
  }
  int titleWhite = 0;  // "PAUSED" in white across the strip
  for (int y = 190; y < 232; ++y)
    for (int x = 520; x < 760; ++x) titleWhite += at(x, y)[0] > 230 && at(x, y)[1] > 230 && at(x, y)[2] > 230;
  EXPECT_GT(titleWhite, 400);
  stbi_image_free(px);
}

}  // namespace

namespace {

// A screenshot of the parking scene after `seconds` in a window; the
// autopilot drives when asked (it keeps to headless runs unless told).
struct ParkingShot {
  explicit ParkingShot(double seconds, bool autopilot = true) {
    testing_support::VirtualDisplay display;
    ok = display.ok();
    if (!ok) return;
    const auto shot = dir.path() / "parking.png";
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 '") + GAME_EXECUTABLE +
                            "' --fixed-step --data-dir '" + dir.path().string() +
                            "' --scene Parking --set autopilot.enabled=" + (autopilot ? "true" : "false") +
                            " --seconds " + std::to_string(seconds) +
                            " --screenshot '" + shot.string() + "' > '" + (dir.path() / "log.txt").string() + "' 2>&1";
    ran = std::system(cmd.c_str()) == 0;
    if (ran) px = stbi_load(shot.c_str(), &w, &h, &n, 4);
  }
  ~ParkingShot() {
    if (px) stbi_image_free(px);
  }
  const unsigned char* at(int x, int y) const { return px + (static_cast<size_t>(y) * w + x) * 4; }
  // The colour at (x, y) has `channel` (0 red, 1 green, 2 blue) ahead of the other two by `margin`.
  bool Dominant(int x, int y, int channel, int margin = 40) const {
    const unsigned char* p = at(x, y);
    for (int c = 0; c < 3; ++c)
      if (c != channel && p[channel] < p[c] + margin) return false;
    return true;
  }
  // Pixels in the box [x0, x1) x [y0, y1) of yellow (red and green high, blue low).
  int Yellow(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = at(x, y);
        count += p[0] > 180 && p[1] > 150 && p[2] < 110;
      }
    return count;
  }
  testing_support::TempDir dir;
  bool ok = false, ran = false;
  unsigned char* px = nullptr;
  int w = 0, h = 0, n = 0;
};

TEST(GameWindow, ParkingLevelZeroShowsTheCarTheConesAndTheDrivePrompt) {
  ParkingShot shot(2, false);  // nobody at the controls yet: the prompt stays
  ASSERT_TRUE(shot.ok) << "no display and Xvfb did not start";
  ASSERT_TRUE(shot.ran);
  ASSERT_NE(shot.px, nullptr);
  ASSERT_EQ(shot.w, 1280);
  EXPECT_TRUE(shot.Dominant(640, 310, 1)) << "the green DRIVE button of the first level's controls panel";
  EXPECT_TRUE(shot.Dominant(640, 470, 2)) << "the blue first car, the selected one, behind the camera's view centre";
  EXPECT_TRUE(shot.Dominant(640, 20, 2, 10)) << "the sky, under the top bar's shade";
}

TEST(GameWindow, ParkingCompletionPanelShowsItsCoinOffer) {
  ParkingShot shot(24);  // the level is won at about 15 s; the panel stays
  ASSERT_TRUE(shot.ok) << "no display and Xvfb did not start";
  ASSERT_TRUE(shot.ran);
  ASSERT_NE(shot.px, nullptr);
  EXPECT_TRUE(shot.Dominant(1030, 530, 1)) << "the green NEXT button";
  EXPECT_TRUE(shot.Dominant(712, 405, 2)) << "the blue WATCH VIDEO button of the coin offer";
  EXPECT_GT(shot.Yellow(400, 270, 520, 320), 40) << "the offer's base coin figure";
  EXPECT_GT(shot.Yellow(760, 270, 880, 320), 40) << "the offer's video coin figure";
}

}  // namespace
