#include <algorithm>
// The scene-facing side of the ad engine: the registered names the scenes
// bind to and Mainplayprefab's once-per-launch reader.
#include "ads/behaviours/mainplayprefab.h"
#include "ads/behaviours/reader_xml_controller.h"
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
      {"ReaderXMLController",
       {"start_adscallerobj", "show_startappadd", "parsing_done"},
       {"AdsCaller", "AdIcon_Loader"}},
      {"Adscaller",
       {"on_pause_AD", "on_GP_AD", "on_fail_sucess_commercial_AD", "on_levelselection", "on_exit_AD",
        "show_smartbanner", "show_admob_smartbanner", "hide_smartbanner", "hide_admob_smartbanner",
        "show_admob_mediumrectangle", "hide_admob_mediumrectangle", "rateus_Link", "moreapps_Link"},
       {}},
      {"MainAdsManagerController",
       {"removeall_rewardevent", "show_AD_Video", "give_Reward", "show_My_InsterAd", "show_My_Inster",
        "totalAddnetwork_traverse"},
       {}},
      {"InternetCK_Handler",
       {"On_NoWifiCanvas", "wifi_okbtn"},
       {"WifiCanvas", "PanelNoWifi", "PanelAlertWifi", "BlackFScreen"}},
      {"AdmobNativeController", {}, {}},
      {"AdsFBNativeADs", {}, {"Adicon"}},
      {"Mainplayprefab", {}, {"xml_Readerobj"}},
      {"AdsDemoMenu",
       {"ShowInterstitial", "WatchVideo", "OnVideoComplete", "LoadOpnAd"},
       {"NoVideoPanel", "appOpenDelay"}},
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
  // The ad break of a later start: one interstitial (banner calls around it
  // depend on when the banner's load reached the driver).
  const auto calls = sim->Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowINTER inter-unit"), 1) << testing::PrintToString(calls);
}

}  // namespace
