// The AdsDemo scene played headless with the shipped configuration, the
// shipped SDK settings and the automatic ad network, as the game runs it.
#include <set>

#include "ads/behaviours/ads_demo_menu.h"
#include "platform/ui/ui_types.h"
#include "tests/ads/behaviours/ad_test_fixture.h"

namespace {

using namespace ads_test;

class AdsDemoSceneTest : public AdTest {
 protected:
  AdsDemoSceneTest() {
    engine::RegisterUiTypes(engine.classDb());
    deviceSettings.streamingAssetsPath = GAME_SOURCE_DIR "/assets/StreamingAssets";
    streaming = deviceSettings.streamingAssetsPath;
    SetDevice(true);
    EXPECT_EQ(engine.settings().LoadFile(GAME_SOURCE_DIR "/assets/settings/game.json"), "");
    EXPECT_EQ(engine.settings().LoadFile(GAME_SOURCE_DIR "/assets/settings/sdk.json"), "");
    InstallAds(false);
  }
};

TEST_F(AdsDemoSceneTest, HeadlessRunReadsTheConfigurationAndReportsTheImpressionsOfBothButtons) {
  ASSERT_EQ(engine.LoadSceneNow("AdsDemo"), "");
  ASSERT_TRUE(RunUntil([&] { return logs.Contains("MAX SDK Initialized") && logs.Contains("Accountcomplete"); }));
  EXPECT_TRUE(logs.Contains("localcomplete"));
  engine.RunFor(10 - engine.time().realtimeSinceStartup);
  ASSERT_TRUE(engine.Click("Canvas/InterstitialButton"));
  engine.RunFor(8);
  ASSERT_TRUE(engine.Click("Canvas/VideoButton"));
  engine.RunFor(12);

  auto* menu = engine.FindObjectOfType<game::AdsDemoMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->rewardsPaid, 1);
  std::set<std::string> formats;
  for (const auto& e : AnalyticsEvents()) {
    if (e["event"] != "ad_impression") continue;
    EXPECT_EQ(e["parameters"].size(), 6u);
    formats.insert(e["parameters"]["ad_format"].get<std::string>());
  }
  EXPECT_TRUE(formats.count("INTER"));
  EXPECT_TRUE(formats.count("REWARDED"));
  EXPECT_TRUE(logs.Contains("Interstitial dismissed"));
  EXPECT_TRUE(logs.Contains("Rewarded ad dismissed"));
  EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}

}  // namespace
