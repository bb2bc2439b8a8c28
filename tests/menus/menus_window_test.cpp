// The start-up screen and the menus in a window (Xvfb, software GL), one
// screenshot per screen, kept in <build>/screenshots/: the splash with its
// loading bar, the consent form, the main menu, the mode page, the car page
// and the level grid of a fresh install (level 1 open, the video on level 2).
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <future>
#include <map>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/render/virtual_display.h"
#include "tests/support/temp_dir.h"

namespace {

struct Picture {
  explicit Picture(const std::filesystem::path& file) { pixels = stbi_load(file.c_str(), &w, &h, &n, 3); }
  ~Picture() { stbi_image_free(pixels); }
  Picture(const Picture&) = delete;
  // A pixel by canvas position: x from the left, y from the top, 1280x720.
  const unsigned char* At(int x, int y) const { return pixels + (static_cast<size_t>(y) * w + x) * 3; }
  bool Greenish(int x, int y) const { return At(x, y)[1] > At(x, y)[0] + 40 && At(x, y)[1] > At(x, y)[2] + 20; }
  bool Bluish(int x, int y) const { return At(x, y)[2] > At(x, y)[0] + 60; }
  bool Dark(int x, int y) const { return At(x, y)[0] + At(x, y)[1] + At(x, y)[2] < 120; }
  bool Light(int x, int y) const { return At(x, y)[0] + At(x, y)[1] + At(x, y)[2] > 600; }
  bool Orange(int x, int y) const { return At(x, y)[0] > 180 && At(x, y)[1] > 60 && At(x, y)[2] < 80; }
  bool Gold(int x, int y) const { return At(x, y)[0] > 180 && At(x, y)[1] > 140 && At(x, y)[2] < 90; }
  unsigned char* pixels = nullptr;
  int w = 0, h = 0, n = 0;
};

class MenusWindow : public ::testing::Test {
 protected:
  // Starts the game in a window on a fresh data folder, on a fixed step of
  // 1/60 s per frame; its last frame goes to <build>/screenshots/<name>. The
  // runs go on side by side; Wait() ends them.
  void Shot(const std::string& name, const std::string& scene, double seconds, const std::string& script = {},
            const std::string& extra = {}) {
    const auto shots = std::filesystem::path(GAME_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    const auto shot = shots / name;
    std::filesystem::remove(shot);
    auto& data = *folders.emplace_back(std::make_unique<testing_support::TempDir>());
    std::string scriptFlag;
    if (!script.empty()) {
      std::ofstream(data.path() / "script.txt") << script;
      scriptFlag = " --script '" + (data.path() / "script.txt").string() + "'";
    }
    // No network ad fills, and in the menu no house ad (offline), so no
    // full-screen ad covers a page (the start-up scene would show its
    // no-connection panel offline).
    const std::string quiet =
        std::string(" --set sdk.mediation.manual=true") + (scene == "Startup" ? "" : " --set device.internet=false");
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 '") + GAME_EXECUTABLE +
                            "' --fixed-step --data-dir '" + (data.path() / "data").string() + "' --scene " + scene +
                            " --seconds " + std::to_string(seconds) + scriptFlag + quiet + extra + " --screenshot '" +
                            shot.string() + "' > '" + (data.path() / "log.txt").string() + "' 2>&1";
    runs[name] = std::async(std::launch::async, [cmd] { return std::system(cmd.c_str()); });
    files[name] = shot;
  }
  // Waits for every run; the screenshot of each by name.
  std::map<std::string, std::filesystem::path> Wait() {
    for (auto& [name, run] : runs)
      if (run.valid()) { EXPECT_EQ(run.get(), 0) << name; }
    return files;
  }
  testing_support::VirtualDisplay display;
  std::vector<std::unique_ptr<testing_support::TempDir>> folders;
  std::map<std::string, std::future<int>> runs;
  std::map<std::string, std::filesystem::path> files;
};

// Each step waits for its button to show before pressing it, so a change in
// how long a panel takes to appear does not press into the wrong page.
constexpr const char* kToMainMenu = "0 await Canvas/WelcomePanel/Card/Claim\n+1 click Canvas/WelcomePanel/Card/Claim\n";
constexpr const char* kToModePage =
    "0 await Canvas/WelcomePanel/Card/Claim\n+1 click Canvas/WelcomePanel/Card/Claim\n"
    "0 await Canvas/MainPanel/Play\n+0.5 click Canvas/MainPanel/Play\n";

TEST_F(MenusWindow, ScreenshotsOfTheStartUpScreenTheConsentFormAndEachMenuPage) {
  ASSERT_TRUE(display.ok()) << "no display and Xvfb did not start";

  const std::string toCars = std::string(kToModePage) +
                             "0 await Canvas/ModePanel/CarTransport\n+1 click Canvas/ModePanel/CarTransport\n";
  const std::string toGrid = toCars + "0 await Canvas/CarPage/Select\n+1 click Canvas/CarPage/Select\n";
  // The windows run on a fixed step (--fixed-step), so each shot is the same
  // frame however busy the machine; two batches of three keep a two-core
  // machine from taking all six at once.
  Shot("startup.png", "Startup", 5);
  Shot("consent.png", "Startup", 3, {}, " --set sdk.consent.status=required");
  Shot("main_menu.png", "MainMenu", 6, kToMainMenu);
  Wait();
  Shot("mode_page.png", "MainMenu", 21, kToModePage);
  Shot("vehicle_page.png", "MainMenu", 23, toCars);
  Shot("level_grid.png", "MainMenu", 25, toGrid);
  auto shots = Wait();

  const Picture splash(shots["startup.png"]);
  ASSERT_NE(splash.pixels, nullptr);
  ASSERT_EQ(splash.w, 1280);
  EXPECT_TRUE(splash.Dark(100, 100)) << "the splash's night sky";
  EXPECT_TRUE(splash.Orange(520, 330)) << "the truck of the splash";
  EXPECT_FALSE(splash.Dark(290, 610)) << "the loading bar has begun to fill";
  EXPECT_FALSE(splash.Orange(990, 610)) << "but is not full";

  const Picture consent(shots["consent.png"]);
  ASSERT_NE(consent.pixels, nullptr);
  EXPECT_TRUE(consent.Light(640, 360)) << "the consent form covers the splash";

  const Picture menu(shots["main_menu.png"]);
  ASSERT_NE(menu.pixels, nullptr);
  EXPECT_TRUE(menu.Greenish(490, 260)) << "the play button";
  EXPECT_TRUE(menu.Light(580, 260)) << "its play icon";
  EXPECT_TRUE(menu.Orange(610, 450)) << "the free-cash button";
  EXPECT_TRUE(menu.Gold(430, 450)) << "its coin icon";
  EXPECT_TRUE(menu.Gold(1112, 610)) << "the star on the rate button";

  const Picture modes(shots["mode_page.png"]);
  ASSERT_NE(modes.pixels, nullptr);
  EXPECT_TRUE(modes.Bluish(190, 300)) << "car transport, open";
  EXPECT_TRUE(modes.Dark(490, 250)) << "bike transport behind its lock";
  EXPECT_TRUE(modes.Orange(570, 420)) << "the lock's video button";
  EXPECT_TRUE(modes.Light(490, 262)) << "the padlock on bike transport";
  EXPECT_TRUE(modes.Orange(380, 60)) << "the page's title strip";

  const Picture cars(shots["vehicle_page.png"]);
  ASSERT_NE(cars.pixels, nullptr);
  EXPECT_TRUE(cars.Greenish(640, 610)) << "the select button";
  EXPECT_FALSE(cars.Bluish(640, 360) && cars.Dark(640, 360)) << "a model on the stage";

  const Picture grid(shots["level_grid.png"]);
  ASSERT_NE(grid.pixels, nullptr);
  EXPECT_TRUE(grid.Greenish(280, 195)) << "level 1 open";
  EXPECT_TRUE(grid.Dark(525, 200)) << "level 2 locked";
  EXPECT_TRUE(grid.Orange(415, 250)) << "the video button on level 2";
  EXPECT_TRUE(grid.Dark(1000, 570)) << "level 20 locked";
}

}  // namespace
