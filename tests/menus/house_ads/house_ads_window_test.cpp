// The house ads in a window (Xvfb, software GL): the "HouseAdsDemo" scene
// opens its more-games panel with three icons at 3 s and asks for an
// interstitial at 10 s, which the empty ad network cannot fill, so the
// house full-screen ad covers the screen. The screenshots are kept in
// <build>/screenshots/.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/platform/render/virtual_display.h"
#include "tests/support/temp_dir.h"

namespace {

struct Picture {
  explicit Picture(const std::filesystem::path& file) { pixels = stbi_load(file.c_str(), &w, &h, &n, 3); }
  ~Picture() { stbi_image_free(pixels); }
  Picture(const Picture&) = delete;
  const unsigned char* At(int x, int y) const { return pixels + (static_cast<size_t>(y) * w + x) * 3; }
  unsigned char* pixels = nullptr;
  int w = 0, h = 0, n = 0;
};

int Distance(const unsigned char* a, const unsigned char* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

class HouseAdsWindow : public ::testing::Test {
 protected:
  // Runs the scene in a window for `seconds` and returns the screenshot.
  std::filesystem::path Shot(double seconds, const std::string& name) {
    const auto shots = std::filesystem::path(GAME_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    const auto shot = shots / name;
    std::filesystem::remove(shot);
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 '") + GAME_EXECUTABLE +
                            "' --fixed-step --data-dir '" + (dir.path() / "data").string() +
                            "' --scene HouseAdsDemo --seconds " + std::to_string(seconds) +
                            " --set device.internet=true --set sdk.mediation.fillRate=0 --screenshot '" +
                            shot.string() + "' > '" + (dir.path() / "log.txt").string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return shot;
  }

  testing_support::VirtualDisplay display;
  testing_support::TempDir dir;
};

TEST_F(HouseAdsWindow, ScreenshotsOfTheIconsAndOfTheFullScreenHouseAd) {
  ASSERT_TRUE(display.ok()) << "no display and Xvfb did not start";

  // The icons, slid in: each shows a picture, not the panel behind it.
  const Picture icons(Shot(7, "house_ads_icons.png"));
  ASSERT_NE(icons.pixels, nullptr);
  ASSERT_EQ(icons.w, 1280);
  const unsigned char* panel = icons.At(640, 330);
  for (int x : {430, 640, 850}) {
    const unsigned char* icon = icons.At(x, 440);
    EXPECT_GT(Distance(icon, panel), 60) << "no icon at x " << x;
  }

  // The full-screen house ad: the screen is one of the stored pictures.
  const Picture ad(Shot(13, "house_ads_fullscreen.png"));
  ASSERT_NE(ad.pixels, nullptr);
  int best = 1 << 30;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "data")) {
    if (entry.path().filename().string().find("%fulladd") == std::string::npos) continue;
    const Picture stored(entry.path());
    if (stored.w != 1280 || stored.h != 720) continue;
    long total = 0;
    int samples = 0;
    for (int y = 120; y < 560; y += 20)  // clear of the badge, the close button and the hint arrows
      for (int x = 100; x < 1180; x += 20, ++samples) total += Distance(ad.At(x, y), stored.At(x, y));
    best = std::min(best, static_cast<int>(total / samples));
  }
  EXPECT_LT(best, 24) << "the screen does not show a stored full-screen picture";
  const unsigned char* install = ad.At(505, 600);
  EXPECT_GT(install[1], install[0] + 40) << "the install button should be green";
}

}  // namespace
