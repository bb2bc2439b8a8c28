// The scene-facing side of the ad engine: the registered names the scenes
// bind to, Mainplayprefab's once-per-launch reader, and the AdsDemo scene
// played headless with the shipped configuration and the automatic network.
#include "ads/behaviours/ads_demo_menu.h"
#include "ads/behaviours/mainplayprefab.h"
#include "ads/behaviours/reader_xml_controller.h"
#include "platform/ui/ui_types.h"
#include "tests/ads/behaviours/ad_test_fixture.h"

namespace {

using namespace ads_test;

TEST(AdTypesTest, EveryNameTheScenesBindToIsRegistered) {
  engine::Engine engine(testing_support::TestOptions());
  game::RegisterAdTypes(engine.classDb());
  struct Case {
    const char* cls;
    std::vector<const char*> ops;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {"ReaderXMLController", {"start_adscallerobj", "show_startappadd", "parsing_done"}, {"AdsCaller", "AdIcon_Loader"}},
      {"Adscaller",
       {"on_pause_AD", "on_GP_AD", "on_fail_sucess_commercial_AD", "on_levelselection", "on_exit_AD",
        "show_smartbanner", "show_admob_smartbanner", "hide_smartbanner", "hide_admob_smartbanner",
        "show_admob_mediumrectangle", "hide_admob_mediumrectangle", "rateus_Link", "moreapps_Link"},
       {}},
      {"MainAdsManagerController",
       {"removeall_rewardevent", "show_AD_Video", "give_Reward", "show_My_InsterAd", "show_My_Inster",
        "totalAddnetwork_traverse"},
       {}},
      {"InternetCK_Handler", {"On_NoWifiCanvas", "wifi_okbtn"}, {"WifiCanvas", "PanelNoWifi", "PanelAlertWifi", "BlackFScreen"}},
      {"AdmobNativeController", {}, {}},
      {"AdsFBNativeADs", {}, {"Adicon"}},
      {"Mainplayprefab", {}, {"xml_Readerobj"}},
      {"AdsDemoMenu", {"ShowInterstitial", "WatchVideo", "OnVideoComplete", "LoadOpnAd"}, {"NoVideoPanel", "appOpenDelay"}},
  };
  for (const auto& c : cases) {
    const engine::ClassInfo* info = engine.classDb().Find(c.cls);
    ASSERT_NE(info, nullptr) << c.cls;
    for (const char* op : c.ops) EXPECT_NE(info->FindOp(op, engine::ArgType::None), nullptr) << c.cls << "." << op;
    for (const char* f : c.fields) EXPECT_NE(info->FindField(f), nullptr) << c.cls << "." << f;
  }
  EXPECT_NE(engine.classDb().Find("MainAdsManagerController")->FindOp("show_AD_Inster_NOW", engine::ArgType::Int),
            nullptr);
  EXPECT_NE(engine.classDb().Find("InternetCK_Handler")->FindRoutine("CheckAgain"), nullptr);
}

class MainplayprefabTest : public AdTest {
 protected:
  game::Mainplayprefab* Carrier(const char* name) {
    auto* o = engine.CreateGameObject(name);
    o->SetActive(false);
    auto* m = o->AddComponent<game::Mainplayprefab>();
    m->xml_Readerobj = engine.LoadResource("ReaderXML");
    o->SetActive(true);
    return m;
  }
};

TEST_F(MainplayprefabTest, OnlyTheFirstCarrierAfterLaunchCreatesTheReaderAndLaterStartsShowAnAdBreak) {
  Carrier("First");
  Carrier("SameScene");
  EXPECT_EQ(engine.FindObjectsOfType<game::ReaderXMLController>().size(), 1u) << "one reader per launch";
  engine.time().timeScale = 0;
  engine.Step();
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(game::Mainplayprefab::onetime);

  for (auto* r : engine.FindObjectsOfType<game::ReaderXMLController>()) engine.Destroy(&r->gameObject());
  MakeDriver();
  FillLoads();
  sim->ClearCalls();
  Carrier("NextScene");
  engine.Step();
  EXPECT_TRUE(engine.FindObjectsOfType<game::ReaderXMLController>().empty());
  EXPECT_EQ(sim->Calls(),
            (std::vector<std::string>{"ShowBanner banner-unit", "HideBanner banner-unit", "ShowINTER inter-unit"}));
}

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
