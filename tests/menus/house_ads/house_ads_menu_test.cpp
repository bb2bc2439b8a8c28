// The house ads in the game from launch (headless): the start-up screen
// leads to the main menu, whose icons show pictures from the cache; the
// menu's start asks for an interstitial, and with no network fill the house
// full-screen ad stands in, once per menu start.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "menus/house_ads/ad_icon_shower.h"
#include "menus/house_ads/register_house_ad_types.h"
#include "ads/behaviours/register_ad_types.h"
#include "ads/config/house_ad_entry.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/graphic.h"
#include "tests/support/engine_fixture.h"

namespace {

TEST(HouseAdsInTheGame, MenuIconsFromLaunchAndTheHouseAdForTheMenusInterstitial) {
  testing_support::TempDir dir;
  game::app::GameConfig config;
  config.assetsPath = GAME_SOURCE_DIR "/assets";
  config.dataDir = dir.path();
  config.logToStdout = false;
  config.overrides = {"device.internet=true", "sdk.mediation.fillRate=0"};
  game::app::Game game = game::app::CreateGame(config);
  ASSERT_TRUE(game.errors.empty()) << game.errors.front();
  engine::Engine& e = *game.engine;
  testing_support::LogCapture logs(e.log());
  e.Service<engine::KeyValueStore>()->SetInt("welcomereward", 1);  // past the first-launch gift
  ASSERT_EQ(e.LoadSceneNow("0"), "");

  const auto inMenu = [&] { return e.activeScene() && e.activeScene()->name() == "MainMenu"; };
  for (int frame = 0; frame < 60 * 30 && !inMenu(); ++frame) e.Step();
  ASSERT_TRUE(inMenu()) << "the start-up screen did not lead to the main menu";
  e.RunFor(2);

  for (const char* path : {"Canvas/MainPanel/AdIconLeft", "Canvas/MainPanel/AdIconRight"}) {
    SCOPED_TRACE(path);
    engine::GameObject* icon = e.FindByPath(path);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->activeInHierarchy());
    const auto* image = icon->GetComponent<engine::RawImage>();
    EXPECT_TRUE(image->enabled() && image->texture);
    EXPECT_TRUE(game::IsValidPackageId(icon->GetComponent<game::AdIcon_Shower>()->temp_addpackage));
  }
  // The menu's own start asked for an interstitial; the network had none.
  ASSERT_NE(e.GetSceneByName("FullScrenInstertitial"), nullptr);
  const int scenes = e.sceneCount();
  ASSERT_TRUE(e.Click("HouseAdCanvas/CloseButton"));
  e.RunFrames(2);
  EXPECT_EQ(e.GetSceneByName("FullScrenInstertitial"), nullptr);
  EXPECT_EQ(e.sceneCount(), scenes - 1);
  EXPECT_EQ(e.activeScene()->name(), "MainMenu");

  // Back to the menu (as from a level): one house ad again, not two.
  e.LoadScene("MainMenu");
  e.RunFor(1);
  EXPECT_NE(e.GetSceneByName("FullScrenInstertitial"), nullptr);
  EXPECT_EQ(e.sceneCount(), scenes);
  EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}

}  // namespace
