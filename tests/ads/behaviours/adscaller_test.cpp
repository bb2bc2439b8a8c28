#include "ads/behaviours/adscaller.h"

#include "ads/behaviours/app_open_ad_manager.h"
#include "tests/ads/behaviours/ad_test_fixture.h"

namespace {

using engine::AdFormat;
using game::AdIDs;
using namespace ads_test;

class DriverTest : public AdSceneTest {
 protected:
  DriverTest() {
    guard = MakeGuard();
    manager = MakeOrchestrator();
  }
  std::string Show(const char* unit = kInter) { return std::string("ShowINTER ") + unit; }
  std::string Load(const char* unit = kInter) { return std::string("LoadINTER ") + unit; }
  bool HouseAdLoaded() const { return engine.GetSceneByName("FullScrenInstertitial") != nullptr; }
  // Shows nothing more: closes the shown interstitial and fills the next one.
  void CloseAndRefill() {
    sim->Close(AdFormat::Interstitial, kInter);
    engine.Step();
    sim->CompleteLoad(AdFormat::Interstitial, kInter);
    engine.Step();
  }

  game::InternetCK_Handler* guard = nullptr;
  game::MainAdsManagerController* manager = nullptr;
};

TEST_F(DriverTest, StartsTheSdkWithTheConfiguredKeyAndSetsUpTheFormats) {
  AdIDs::set_ApplovinKey(std::string(43, 'k') + std::string(43, 'K'));
  MakeDriver();
  EXPECT_EQ(sim->Calls(), (std::vector<std::string>{"SetSdkKey", "InitializeSdk", "LoadINTER inter-unit",
                                                    "LoadREWARDED video-unit", "CreateBanner banner-unit BottomCenter",
                                                    "SetBannerExtraParameter banner-unit adaptive_banner=false",
                                                    "ShowBanner banner-unit", "CreateMRec mrec-unit TopLeft"}));
  EXPECT_TRUE(game::Adscaller::instance);
  EXPECT_TRUE(engine.FindByPath("AdsCaller")->keptAcrossLoads());
}

TEST_F(DriverTest, WithoutAnyConfigurationEveryFormatUsesTheStandInsOfTheSettings) {
  // As on a phone whose shipped configuration is missing: nothing set AdIDs.
  engine.settings().Set("ads.adUnitId", nlohmann::json("standin-unit").dump());
  engine.settings().Set("ads.appOpenAdUnitId", nlohmann::json("standin-open").dump());
  auto* driver = engine.CreateGameObject("AdsCaller")->AddComponent<game::Adscaller>();
  engine.RunFrames(3);
  ASSERT_TRUE(logs.Contains("MAX SDK Initialized")) << "the SDK key stand-in";
  EXPECT_EQ(sim->Calls(), (std::vector<std::string>{"SetSdkKey", "InitializeSdk", "LoadINTER standin-unit",
                                                    "LoadREWARDED standin-unit",
                                                    "CreateBanner standin-unit BottomCenter",
                                                    "SetBannerExtraParameter standin-unit adaptive_banner=false",
                                                    "ShowBanner standin-unit", "CreateMRec standin-unit TopLeft"}));
  sim->CompleteLoad(AdFormat::Interstitial, "standin-unit");
  engine.Step();
  driver->on_fail_sucess_commercial_AD();
  EXPECT_EQ(Calls("ShowINTER standin-unit"), 1u);
  game::AppOpenAdManager::Instance(engine).LoadAd();
  EXPECT_EQ(Calls("LoadAPPOPEN standin-open"), 1u);
  EXPECT_FALSE(AdIDs::InterstitialAdUnitId()) << "the record itself stays unset";
}

TEST_F(DriverTest, FormatSwitchesKeepTheirFormatsFromBeingSetUp) {
  struct Case {
    const char* name;
    bool* formatSwitch;
    std::string absentCall;
    size_t calls;  // of the eight a full set-up makes
  };
  const Case cases[] = {
      {"Check_AD_Int", &AdIDs::Check_AD_Int, "LoadINTER inter-unit", 7},
      {"Check_AD_Vd", &AdIDs::Check_AD_Vd, "LoadREWARDED video-unit", 7},
      {"checkbanner", &AdIDs::checkbanner, "CreateBanner banner-unit BottomCenter", 5},
      {"checkbig_banner", &AdIDs::checkbig_banner, "CreateMRec mrec-unit TopLeft", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdIDs::ResetToDefaults();
    *c.formatSwitch = false;
    InstallAds(true);
    game::Adscaller::instance = nullptr;
    MakeDriver();
    EXPECT_EQ(Calls(c.absentCall), 0u);
    EXPECT_EQ(sim->Calls().size(), c.calls) << "the other formats are set up";
  }
}

TEST_F(DriverTest, EachPlacementIsSkippedWhileItsSwitchIsTrue) {
  auto* driver = MakeDriver();
  FillLoads();
  struct Case {
    const char* placement;
    bool* skip;
  };
  const Case cases[] = {
      {"on_pause_AD", &AdIDs::checkFull_Pause},
      {"on_GP_AD", &AdIDs::checkFull_GP},
      {"on_fail_sucess_commercial_AD", &AdIDs::checkFull_SuccessFail},
      {"on_levelselection", &AdIDs::checkFull_LevelMain},
      {"on_exit_AD", &AdIDs::checkFull_Exit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placement);
    *c.skip = true;
    sim->ClearCalls();
    engine.CallOperation(*driver, c.placement);
    EXPECT_TRUE(sim->Calls().empty()) << "no show and no request";
    *c.skip = false;
    engine.CallOperation(*driver, c.placement);
    EXPECT_EQ(Calls(Show()), 1u);
    CloseAndRefill();
  }
}

TEST_F(DriverTest, WithoutAReadyInterstitialALoadIsRequestedAndTheHouseAdStandsInOnlyWhenAvailable) {
  auto* driver = MakeDriver();
  sim->CompleteLoad(AdFormat::Banner, kBanner);
  engine.Step();
  struct Case {
    const char* name;
    bool parsingDone, iterate, firstload;
    bool houseAd;
  };
  const Case cases[] = {
      {"configuration not complete", false, true, true, false},
      {"no picture stored", true, false, false, false},
      {"first picture stored", true, false, true, true},
      {"every picture stored", true, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (HouseAdLoaded()) engine.UnloadSceneAsync("FullScrenInstertitial");
    engine.Step();
    AdIDs::is_ParsingDone = c.parsingDone;
    AdIDs::fullinters_iterate = c.iterate;
    AdIDs::fullinters_firstload = c.firstload;
    sim->ShowBanner(kBanner);
    sim->ClearCalls();
    driver->on_levelselection();
    EXPECT_EQ(Calls(Load()), 1u) << "requested directly, although the guarded load is in flight";
    EXPECT_EQ(Calls(Show()), 0u);
    engine.Step();
    EXPECT_EQ(HouseAdLoaded(), c.houseAd);
    EXPECT_EQ(sim->IsViewVisible(AdFormat::Banner, kBanner), !c.houseAd);
    EXPECT_EQ(Calls("HideMRec mrec-unit"), c.houseAd ? 1u : 0u);
  }
}

TEST_F(DriverTest, OfflineAPlacementOpensTheNoConnectionScreenAndRequestsNothing) {
  auto* driver = MakeDriver();
  FillLoads();
  SetOnline(false);
  sim->ClearCalls();
  driver->on_exit_AD();
  EXPECT_TRUE(sim->Calls().empty());
  EXPECT_TRUE(guard->WifiCanvas->activeSelf());
  EXPECT_EQ(engine.time().timeScale, 0);

  engine.Destroy(&guard->gameObject());
  engine.Step();
  logs.Clear();
  driver->on_exit_AD();
  ASSERT_EQ(logs.Texts().size(), 1u);
  EXPECT_EQ(logs.Texts()[0].rfind("ex-", 0), 0u) << "the placement's error guard logs and carries on";
}

TEST_F(DriverTest, AppOpenTimingRuleDecidesWhetherTheReturnFromAnInterstitialShowsAnAppOpenAd) {
  auto* driver = MakeDriver();
  FillLoads();
  auto& appOpen = game::AppOpenAdManager::Instance(engine);
  appOpen.InitializeAppOpenAds();
  sim->CompleteLoad(AdFormat::AppOpen, kAppOpen);
  engine.Step();
  AdIDs::Time_OpnAd = 150;
  AdIDs::Num_OpnAd = 4;
  struct Case {
    double at;  // real seconds since start
    int countBefore;
    bool focusFlag;  // Check_FocusAd set by the show
    bool appOpenOnReturn;
  };
  const Case cases[] = {
      {100, 0, true, false},
      {150.5, 0, true, false},  // 150 whole seconds is not past 150
      {200, 0, false, true},
      {210, 4, true, false},  // four already counted
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    engine.RunFor(c.at + 0.02 - engine.time().realtimeSinceStartup);
    driver->temcountapopn = c.countBefore;
    logs.Clear();
    sim->ClearCalls();
    driver->on_fail_sucess_commercial_AD();
    EXPECT_EQ(driver->CurrentInterval, static_cast<int>(c.at));
    EXPECT_EQ(AdIDs::Check_FocusAd, c.focusFlag);
    EXPECT_EQ(logs.Contains("Check_FocusAd = true"), c.focusFlag);
    EXPECT_EQ(driver->temcountapopn, c.countBefore + (c.focusFlag ? 0 : 1));
    sim->Display(AdFormat::Interstitial, kInter);  // the ad's screen takes the focus ...
    engine.Step();
    CloseAndRefill();  // ... and gives it back when it closes
    EXPECT_FALSE(AdIDs::Check_FocusAd) << "cleared on the return";
    EXPECT_EQ(Calls("ShowAPPOPEN appopen-unit"), c.appOpenOnReturn ? 1u : 0u);
    if (c.appOpenOnReturn) {
      sim->Display(AdFormat::AppOpen, kAppOpen);
      engine.Step();
      sim->Close(AdFormat::AppOpen, kAppOpen);
      engine.Step();
      sim->CompleteLoad(AdFormat::AppOpen, kAppOpen);
      engine.Step();
    }
  }
}

TEST_F(DriverTest, TheIntervalOfAnInterstitialShownWhilePausedCountsRealTime) {
  auto* driver = MakeDriver();
  FillLoads();
  AdIDs::Time_OpnAd = 150;
  AdIDs::Num_OpnAd = 4;
  engine.time().timeScale = 0;  // a pause menu
  engine.RunFor(200);
  ASSERT_LT(engine.time().time, 1.0) << "game time stood still";
  driver->on_pause_AD();
  EXPECT_EQ(Calls(Show()), 1u);
  EXPECT_EQ(driver->CurrentInterval, 200);
  EXPECT_EQ(driver->temcountapopn, 1) << "past Time_OpnAd in real time, so the return may show an app-open ad";
  EXPECT_FALSE(AdIDs::Check_FocusAd);
}

TEST_F(DriverTest, TheReturnFromARewardedVideoNeverShowsAnAppOpenAdAndAppOpenOffLeavesTheFlag) {
  auto* driver = MakeDriver();
  FillLoads();
  game::AppOpenAdManager::Instance(engine).InitializeAppOpenAds();
  sim->CompleteLoad(AdFormat::AppOpen, kAppOpen);
  engine.RunFor(300);
  ASSERT_TRUE(driver->ShowRewardedAd());
  EXPECT_TRUE(AdIDs::Check_FocusAd);
  sim->Display(AdFormat::Rewarded, kVideo);
  engine.Step();
  sim->Close(AdFormat::Rewarded, kVideo);
  engine.RunFrames(2);
  EXPECT_EQ(Calls("ShowAPPOPEN appopen-unit"), 0u);
  EXPECT_FALSE(AdIDs::Check_FocusAd);

  AdIDs::checkopen_ad = false;
  AdIDs::Check_FocusAd = true;
  engine.SetApplicationFocus(false);
  engine.SetApplicationFocus(true);
  EXPECT_TRUE(AdIDs::Check_FocusAd) << "untouched while app-open ads are off";
  AdIDs::checkopen_ad = true;
  AdIDs::Check_FocusAd = false;
  engine.SetApplicationFocus(true);
  EXPECT_EQ(Calls("ShowAPPOPEN appopen-unit"), 1u) << "a plain return shows the ready app-open ad";
}

TEST_F(DriverTest, TheFirstBannerIsHiddenOnLoadAndShownWhenAScreenAsks) {
  auto* driver = MakeDriver();
  EXPECT_TRUE(sim->IsViewVisible(AdFormat::Banner, kBanner)) << "created visible";
  sim->CompleteLoad(AdFormat::Banner, kBanner);
  engine.Step();
  EXPECT_TRUE(driver->checkisbanner);
  EXPECT_TRUE(game::Adscaller::OneTime_SB);
  EXPECT_FALSE(sim->IsViewVisible(AdFormat::Banner, kBanner));
  EXPECT_TRUE(logs.Contains("Banner ad loaded"));
  driver->show_smartbanner();
  EXPECT_TRUE(sim->IsViewVisible(AdFormat::Banner, kBanner));
  sim->CompleteLoad(AdFormat::Banner, kBanner);  // a refresh
  engine.Step();
  EXPECT_TRUE(sim->IsViewVisible(AdFormat::Banner, kBanner)) << "only the first load hides it";

  sim->FailLoad(AdFormat::Banner, kBanner, engine::AdErrorCode::NoFill);
  engine.Step();
  EXPECT_FALSE(driver->checkisbanner);
  EXPECT_TRUE(logs.Contains("Banner ad failed to load with error code: NoFill"));
  driver->hide_smartbanner();
  EXPECT_FALSE(sim->IsViewVisible(AdFormat::Banner, kBanner)) << "hidden regardless";
  driver->show_smartbanner();
  EXPECT_FALSE(sim->IsViewVisible(AdFormat::Banner, kBanner)) << "a failed banner is not shown";
}

TEST_F(DriverTest, AnAppOpenEventBeforeTheFirstBannerLoadKeepsItVisible) {
  game::Adscaller::OneTime_SB = true;
  MakeDriver();
  sim->CompleteLoad(AdFormat::Banner, kBanner);
  engine.Step();
  EXPECT_TRUE(sim->IsViewVisible(AdFormat::Banner, kBanner));
}

TEST_F(DriverTest, EveryPaidImpressionIsReportedWithSixParametersInOrder) {
  auto* driver = MakeDriver();
  FillLoads();
  auto& appOpen = game::AppOpenAdManager::Instance(engine);
  appOpen.InitializeAppOpenAds();
  sim->CompleteLoad(AdFormat::AppOpen, kAppOpen, "Google AdMob");
  engine.Step();
  sim->PayRevenue(AdFormat::Banner, kBanner);
  sim->PayRevenue(AdFormat::MRec, kMRec);
  driver->on_pause_AD();
  sim->PayRevenue(AdFormat::Interstitial, kInter);
  sim->Close(AdFormat::Interstitial, kInter);
  engine.Step();
  ASSERT_TRUE(driver->ShowRewardedAd());
  sim->PayRevenue(AdFormat::Rewarded, kVideo);
  sim->Close(AdFormat::Rewarded, kVideo);
  engine.Step();
  appOpen.ShowAdIfAvailable();
  sim->PayRevenue(AdFormat::AppOpen, kAppOpen);
  engine.Step();

  std::vector<nlohmann::ordered_json> events;
  for (auto& e : AnalyticsEvents())
    if (e["event"] == "ad_impression") events.push_back(std::move(e));
  ASSERT_EQ(events.size(), 5u);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"BANNER", kBanner}, {"MREC", kMRec}, {"INTER", kInter}, {"REWARDED", kVideo}, {"APPOPEN", kAppOpen}};
  const std::vector<std::string> placements{"show_smartbanner", "show_admob_mediumrectangle", "on_pause_AD",
                                            "show_AD_Video", "ShowAdIfAvailable"};
  for (size_t i = 0; i < events.size(); ++i) {
    const auto& e = events[i];
    EXPECT_EQ(e["placement"], placements[i]) << "the placement that asked for the ad";
    const auto& p = e["parameters"];
    std::vector<std::string> keys;
    for (const auto& [k, v] : p.items()) keys.push_back(k);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(p["ad_platform"], "AppLovin");
    EXPECT_EQ(p["ad_format"], expected[i].first);
    EXPECT_EQ(p["ad_unit_name"], expected[i].second);
    EXPECT_TRUE(p["value"].is_number_float());
    EXPECT_GT(p["value"].get<double>(), 0);
    EXPECT_EQ(p["currency"], "USD");
  }
  EXPECT_EQ(events[4]["parameters"]["ad_source"], "Google AdMob");
  EXPECT_FALSE(AdIDs::Check_Firebase) << "reported whatever the progress-analytics switch says";
}

TEST_F(DriverTest, DiagnosticLinesFollowDebugLogsButSomeAreAlwaysWritten) {
  AdIDs::DebugLogs = false;
  auto* driver = MakeDriver();
  FillLoads();
  driver->ShowRewardedAd();
  engine.Step();
  EXPECT_TRUE(logs.Contains("MAX SDK Initialized"));
  EXPECT_TRUE(logs.Contains("showrewardedAd"));
  EXPECT_FALSE(logs.Contains("Interstitial loaded"));
  EXPECT_FALSE(logs.Contains("Banner ad loaded"));
}

TEST_F(DriverTest, StoreLinksOpenThePackagePageAndThePublisherSearch) {
  auto* driver = MakeDriver();
  // The account name comes from the configuration: encoded, it stays the
  // search term whatever it holds.
  const std::pair<const char*, const char*> names[] = {
      {"Studio Racer Games", "market://search?q=pub:Studio%20Racer%20Games"},
      {"A&B #1 Games?x=y", "market://search?q=pub:A%26B%20%231%20Games%3Fx%3Dy"},
      {"Caf\xc3\xa9+Co", "market://search?q=pub:Caf%C3%A9%2BCo"},
  };
  std::vector<std::string> expected{"market://details?id=com.example.trucks"};
  engine.CallOperation(*driver, "rateus_Link");
  for (const auto& [name, url] : names) {
    AdIDs::set_Account_Name(name);
    engine.CallOperation(*driver, "moreapps_Link");
    expected.push_back(url);
  }
  EXPECT_EQ(device().OpenedUrls(), expected);
}

}  // namespace
