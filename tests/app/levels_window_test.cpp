// Transport levels in a window (Xvfb, software GL): screenshots of levels 0,
// 7, 13 and 19 a few seconds in, each showing its own place: the vehicle (the
// car, or the truck with its cargo) on an asphalt road, green country beside
// the road where the level is in the country. The pictures are kept in
// <build>/screenshots/.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/render/virtual_display.h"
#include "tests/support/engine_fixture.h"

namespace {

struct Shot {
  int level;
  std::vector<unsigned char> pixels;  // RGBA, 1280 x 720
};

Shot Take(int level) {
  testing_support::TempDir dir;
  const auto shots = std::filesystem::path(GAME_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  const auto file = shots / ("transport_level" + std::to_string(level) + ".png");
  const std::string cmd =
      std::string("SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 '") + GAME_EXECUTABLE + "' --fixed-step --data-dir '" +
      dir.path().string() + "' --mode CarT_Mode_ --scene 2 --level " + std::to_string(level) +
      " --seconds 3 --screenshot '" + file.string() + "' > '" + (dir.path() / "log.txt").string() + "' 2>&1";
  Shot shot{level, {}};
  if (std::system(cmd.c_str()) != 0) {
    ADD_FAILURE() << cmd << "\n" << testing_support::ReadFile(dir.path() / "log.txt");
    return shot;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (!px || w != 1280 || h != 720) {
    ADD_FAILURE() << "no 1280 x 720 screenshot of level " << level;
    if (px) stbi_image_free(px);
    return shot;
  }
  shot.pixels.assign(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return shot;
}

// Mean difference per colour channel over a grid of pixels.
double Difference(const Shot& a, const Shot& b) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < 720; y += 12)
    for (int x = 0; x < 1280; x += 12) {
      const size_t i = (static_cast<size_t>(y) * 1280 + x) * 4;
      for (int c = 0; c < 3; ++c) sum += std::abs(a.pixels[i + c] - b.pixels[i + c]);
      count += 3;
    }
  return sum / count;
}

struct Rgb {
  int r, g, b;
};

Rgb At(const Shot& s, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * 1280 + x) * 4;
  return {s.pixels[i], s.pixels[i + 1], s.pixels[i + 2]};
}

// Mid-grey with little colour: the road's asphalt.
bool IsAsphalt(Rgb c) {
  const int lo = std::min({c.r, c.g, c.b}), hi = std::max({c.r, c.g, c.b});
  return hi - lo <= 20 && lo >= 45 && hi <= 140;
}

bool IsGreen(Rgb c) { return c.g > c.r + 25 && c.g > c.b + 25; }

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(TransportLevelsWindow, LevelsZeroSevenThirteenAndNineteenEachShowTheirOwnPlace) {
  testing_support::VirtualDisplay display;
  ASSERT_TRUE(display.ok()) << "no display and Xvfb did not start";
  std::vector<Shot> shots;
  for (int level : {0, 7, 13, 19}) shots.push_back(Take(level));
  for (const Shot& s : shots) ASSERT_FALSE(s.pixels.empty()) << "level " << s.level;
  for (size_t i = 0; i < shots.size(); ++i)
    for (size_t j = i + 1; j < shots.size(); ++j)
      EXPECT_GT(Difference(shots[i], shots[j]), 6.0)
          << "levels " << shots[i].level << " and " << shots[j].level << " look alike";
  // The camera follows the vehicle from behind: the road shows either side of
  // it near the bottom, the vehicle itself in the middle.
  for (const Shot& s : shots) {
    SCOPED_TRACE("level " + std::to_string(s.level));
    const Rgb left = At(s, 420, 650), right = At(s, 860, 650), vehicle = At(s, 640, 470);
    EXPECT_TRUE(IsAsphalt(left)) << left.r << "," << left.g << "," << left.b;
    EXPECT_TRUE(IsAsphalt(right)) << right.r << "," << right.g << "," << right.b;
    EXPECT_GT(Distance(vehicle, left), 40) << "no vehicle on the road";
  }
  // Levels 0 and 13 are country roads: grass beside the road on the right.
  for (const Shot& s : {shots[0], shots[2]}) {
    const Rgb verge = At(s, 1180, 400);
    EXPECT_TRUE(IsGreen(verge)) << "level " << s.level << ": " << verge.r << "," << verge.g << "," << verge.b;
  }
}

}  // namespace
