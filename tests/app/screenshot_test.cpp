// The game in a window (Xvfb, software GL): `game --screenshot FILE --seconds 2`
// writes a PNG of the demo scene whose button shows against the sky.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <string>

#include "tests/platform/render/virtual_display.h"
#include "tests/support/engine_fixture.h"

namespace {

TEST(GameWindow, ScreenshotShowsTheDemoScene) {
  testing_support::VirtualDisplay display;
  ASSERT_TRUE(display.ok()) << "no display and Xvfb did not start";
  testing_support::TempDir dir;
  const auto shot = dir.path() / "out.png";
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 '") + GAME_EXECUTABLE +
                          "' --data-dir '" + dir.path().string() + "' --scene Demo --seconds 2 --screenshot '" + shot.string() +
                          "' > '" + (dir.path() / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 4);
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

}  // namespace
