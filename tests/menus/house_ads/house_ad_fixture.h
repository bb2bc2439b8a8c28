// Fixture of the house-ad tests: the ad engine's fixture (Device on temporary
// folders, web client, simulated SDK, statics reset) plus the widget layer,
// tweens and the house-ad classes, pictures made in memory, and pictures
// "shipped" in the temporary streaming-assets folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menus/house_ads/register_house_ad_types.h"
#include "platform/media/media_types.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_types.h"
#include "tests/ads/behaviours/ad_test_fixture.h"

namespace house_ads_test {

// A w x h picture of one colour, encoded as PNG (or JPEG).
std::string EncodedPicture(int w, int h, unsigned char r, unsigned char g, unsigned char b, bool jpeg = false);

class HouseAdTest : public ads_test::AdTest {
 protected:
  explicit HouseAdTest(std::filesystem::path assets = GAME_SOURCE_DIR "/assets") : AdTest(std::move(assets), false) {
    engine::RegisterUiTypes(engine.classDb());
    engine::RegisterMediaTypes(engine.classDb());  // the ad screen ducks the music
    game::RegisterHouseAdTypes(engine.classDb());
    engine::InstallTweens(engine);
    std::filesystem::create_directories(persistent());
  }

  std::filesystem::path persistent() const { return data.path() / "persistent"; }

  // Writes a picture under the streaming-assets folder; returns its
  // house-ad entry ("file://{streamingAssets}/<relative>?dl=1").
  std::string Ship(const std::string& relative, const std::string& bytes) {
    const auto file = streaming / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return "file://{streamingAssets}/" + relative + "?dl=1";
  }
  // A shipped icon and full-screen picture for a package.
  std::string ShipIcon(const std::string& package, unsigned char shade = 200) {
    return Ship("houseads/icon/" + package + ".png", EncodedPicture(32, 32, shade, 40, 40));
  }
  std::string ShipFull(const std::string& package, unsigned char shade = 200) {
    return Ship("houseads/full/" + package + ".jpg", EncodedPicture(64, 36, 40, shade, 40, true));
  }

  std::filesystem::path IconFile(const std::string& package) const { return persistent() / (package + "#icon.png"); }
  std::filesystem::path FullFile(const std::string& package) const { return persistent() / (package + "%fulladd.png"); }
  // Every file name in the persistent folder but the store's and analytics' own.
  std::vector<std::string> CacheFiles() const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(persistent())) {
      const std::string name = entry.path().filename().string();
      if (name.find("#icon") != std::string::npos || name.find("%fulladd") != std::string::npos ||
          name.ends_with(".part"))
        out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // Configuration read online with house ads on and these lists.
  static void Configure(std::vector<std::string> icons, std::vector<std::string> fulls) {
    game::AdIDs::is_ParsingDone = true;
    game::AdIDs::checkAdIcon = true;
    game::AdIDs::set_icon_linkKey("#icon");
    game::AdIDs::set_fullinters_linkKey("%fulladd");
    game::AdIDs::Iconlist = std::move(icons);
    game::AdIDs::FullInst_list = std::move(fulls);
  }
};

}  // namespace house_ads_test
