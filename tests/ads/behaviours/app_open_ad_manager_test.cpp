#include "ads/behaviours/app_open_ad_manager.h"

#include "tests/ads/behaviours/ad_test_fixture.h"

namespace {

using engine::AdFormat;
using game::AdIDs;
using game::AppOpenAdManager;
using namespace ads_test;

class AppOpenTest : public AdSceneTest {
 public:
  AppOpenTest() {
    guard = MakeGuard();
    driver = MakeDriver();
    FillLoads();  // the banner's first load hides it
    manager = &AppOpenAdManager::Instance(engine);
  }
  AppOpenAdManager& Manager() { return *manager; }
  engine::SimulatedAdMediation& Sim() { return *sim; }
  size_t Loads() const { return Calls("LoadAPPOPEN appopen-unit"); }
  size_t Shows() const { return Calls("ShowAPPOPEN appopen-unit"); }
  bool BannerVisible() const { return sim->IsViewVisible(AdFormat::Banner, kBanner); }
  bool Cover() const { return guard->BlackFScreen->activeSelf(); }
  void LoadAndFill() {
    manager->InitializeAppOpenAds();
    sim->CompleteLoad(AdFormat::AppOpen, kAppOpen);
    engine.Step();
  }

  game::InternetCK_Handler* guard = nullptr;
  game::Adscaller* driver = nullptr;
  AppOpenAdManager* manager = nullptr;
};

TEST_F(AppOpenTest, OneLoadAtATimeAndNoneWhileAppOpenAdsAreOff) {
  EXPECT_EQ(&AppOpenAdManager::Instance(engine), manager);
  EXPECT_EQ(AppOpenAdManager::Existing(engine), manager);
  AdIDs::checkopen_ad = false;
  manager->InitializeAppOpenAds();
  EXPECT_EQ(Loads(), 0u);
  EXPECT_TRUE(AppOpenAdManager::first_appOpen);
  AdIDs::checkopen_ad = true;
  manager->LoadAd();
  manager->LoadAd();
  EXPECT_EQ(Loads(), 1u);
  EXPECT_FALSE(manager->checking_appopen);
}

// The first load of the run, requested on the start-up screen; the player
// may have left it by the time the ad arrives.
void FirstLoadFromStartup(AppOpenTest& t, engine::Engine& engine, bool leaveStartup) {
  ASSERT_EQ(engine.LoadSceneNow("Startup"), "");
  game::Adscaller::OneTime_SB = false;  // (the banner's first load set it)
  t.Manager().InitializeAppOpenAds();
  if (leaveStartup) {
    ASSERT_EQ(engine.LoadSceneNow("Menu"), "");
  }
  t.Sim().CompleteLoad(AdFormat::AppOpen, kAppOpen);
  engine.Step();
  EXPECT_FALSE(AppOpenAdManager::first_appOpen);
}

TEST_F(AppOpenTest, TheFirstLoadLeavesTheBannerAloneWhileTheStartupScreenShows) {
  FirstLoadFromStartup(*this, engine, false);
  EXPECT_TRUE(logs.Contains("GG >> AppLovin:AppOpen:Loaded"));
  EXPECT_FALSE(game::Adscaller::OneTime_SB);
  EXPECT_FALSE(BannerVisible());
}

TEST_F(AppOpenTest, TheFirstLoadAfterTheStartupScreenBringsTheBannerBack) {
  FirstLoadFromStartup(*this, engine, true);
  EXPECT_TRUE(game::Adscaller::OneTime_SB);
  EXPECT_TRUE(BannerVisible());
}

TEST_F(AppOpenTest, ShowingCoversTheGameHidesBannerAndMRecAndClosingRestoresAndReloads) {
  LoadAndFill();
  driver->show_smartbanner();
  driver->show_admob_mediumrectangle();
  manager->ShowAdIfAvailable();
  EXPECT_TRUE(Cover());
  EXPECT_FALSE(BannerVisible());
  EXPECT_FALSE(sim->IsViewVisible(AdFormat::MRec, kMRec));
  EXPECT_TRUE(logs.Contains("OpenNHe hUa APPOPEN"));
  sim->Display(AdFormat::AppOpen, kAppOpen);
  engine.Step();
  EXPECT_TRUE(manager->isShowingAd);
  manager->ShowAdIfAvailable();
  EXPECT_EQ(Shows(), 1u) << "nothing while one is on screen";

  sim->Close(AdFormat::AppOpen, kAppOpen);
  engine.Step();
  EXPECT_FALSE(manager->isShowingAd);
  EXPECT_FALSE(Cover());
  EXPECT_TRUE(BannerVisible());
  EXPECT_EQ(Loads(), 2u) << "the next one is loaded";
}

TEST_F(AppOpenTest, FailuresRestoreTheBannerAndAllowTheNextLoad) {
  LoadAndFill();
  manager->ShowAdIfAvailable();
  sim->FailDisplay(AdFormat::AppOpen, kAppOpen);
  engine.Step();
  EXPECT_FALSE(Cover());
  EXPECT_TRUE(BannerVisible());
  EXPECT_TRUE(logs.Contains("Failed to present the ad (reason: appopen-unit)"));
  manager->LoadAd();
  EXPECT_EQ(Loads(), 2u) << "loads work again after a display failure";

  AppOpenAdManager::first_appOpen = true;
  game::Adscaller::OneTime_SB = false;
  sim->FailLoad(AdFormat::AppOpen, kAppOpen, engine::AdErrorCode::NoFill);
  engine.Step();
  EXPECT_TRUE(logs.Contains("Failed to load the ad. (reason: appopen-unit)"));
  EXPECT_FALSE(AppOpenAdManager::first_appOpen);
  EXPECT_TRUE(game::Adscaller::OneTime_SB);
  EXPECT_TRUE(manager->checking_appopen);
}

TEST_F(AppOpenTest, ASecondInitialisationDoublesTheCallbacksAndWithoutTheGuardNoAdIsShown) {
  manager->InitializeAppOpenAds();
  manager->InitializeAppOpenAds();  // subscribes a second time; the load is already in flight
  EXPECT_EQ(Loads(), 1u);
  sim->FailLoad(AdFormat::AppOpen, kAppOpen);
  engine.Step();
  EXPECT_EQ(logs.Count("Failed to load the ad. (reason: appopen-unit)"), 2);

  manager->LoadAd();
  sim->CompleteLoad(AdFormat::AppOpen, kAppOpen);
  engine.Step();
  engine.Destroy(&guard->gameObject());
  engine.Step();
  manager->ShowAdIfAvailable();
  EXPECT_EQ(Shows(), 0u);
  EXPECT_TRUE(manager->IsAdAvailable());
}

TEST_F(AppOpenTest, AnAdLoadedOnAReturnBeforeInitialisationStillTakesItsCoverOff) {
  manager->LoadAd();  // the driver's return-to-app path, app-open ads never initialised
  sim->CompleteLoad(AdFormat::AppOpen, kAppOpen);
  engine.Step();
  manager->ShowAdIfAvailable();
  sim->Display(AdFormat::AppOpen, kAppOpen);
  sim->Close(AdFormat::AppOpen, kAppOpen);
  engine.Step();
  EXPECT_FALSE(Cover());
  EXPECT_FALSE(manager->isShowingAd);
}

TEST_F(AppOpenTest, StartupInitialisationAfterAnEarlierReturnStillRunsEachCallbackOnce) {
  manager->LoadAd();                // a return to the app during the splash
  manager->InitializeAppOpenAds();  // the start-up screen's own initialisation
  sim->FailLoad(AdFormat::AppOpen, kAppOpen);
  engine.Step();
  EXPECT_EQ(logs.Count("Failed to load the ad. (reason: appopen-unit)"), 1);

  manager->InitializeAppOpenAds();  // a second initialisation does double them
  sim->FailLoad(AdFormat::AppOpen, kAppOpen);
  engine.Step();
  EXPECT_EQ(logs.Count("Failed to load the ad. (reason: appopen-unit)"), 3);
}

}  // namespace
