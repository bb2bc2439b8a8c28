#include "menus/startup/start_imagecontroller.h"

#include "ads/behaviours/app_open_ad_manager.h"
#include "core/progress/saved_keys.h"
#include "menus/startup/loading_fill.h"
#include "platform/sdk/simulated_consent.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

using engine::AdFormat;
using game::AdIDs;
using game::AppOpenAdManager;
using game::LoadingFill;
using game::StartImagecontroller;

// The start-up screen built in code inside a loaded "Startup" scene, with the
// ad driver and the connectivity guard; build index 1 is the "Menu" scene.
class StartupTest : public MenuTest {
 protected:
  StartupTest() {
    engine.SetBuildList({"Startup", "Menu"});
    engine.LoadSceneNow("Startup");
    guard = MakeGuard();
    MakeDriver();
    FillLoads();
  }
  engine::SimulatedConsent* RequireConsent() {
    engine::SimulatedConsentSettings settings;
    settings.status = engine::ConsentStatus::Required;
    auto consent = std::make_unique<engine::SimulatedConsent>(settings, nullptr, true);
    auto* raw = consent.get();
    engine.Provide<engine::Consent>(std::move(consent));
    return raw;
  }
  StartImagecontroller* Screen() {
    engine::GameObject* root = Make("StartupController", false);
    auto* s = root->AddComponent<StartImagecontroller>();
    s->startimage = Make("Splash", false);
    s->AddLoder = Make("AdLoader", false);
    s->NativeBan = Make("NativeBan", false);
    s->PrivacyObj = Make("Privacy", true);
    engine::GameObject* bar = Make("Bar", false);
    fill = Make("Fill")->AddComponent<engine::Image>();
    bar->AddComponent<LoadingFill>()->fillimg = fill;
    bar->SetActive(true);
    root->SetActive(true);
    return s;
  }
  bool InMenu() const { return engine.activeScene() && engine.activeScene()->name() == "Menu"; }
  // Runs until build index 1 is the active scene; the real time it took, or -1.
  double RunToMenu(double limit = 120) {
    while (!InMenu()) {
      if (engine.time().realtimeSinceStartup > limit) return -1;
      engine.Step();
    }
    return engine.time().realtimeSinceStartup;
  }
  size_t AppOpenShows() const { return Calls(std::string("ShowAPPOPEN ") + ads_test::kAppOpen); }
  size_t AppOpenLoads() const { return Calls(std::string("LoadAPPOPEN ") + ads_test::kAppOpen); }

  game::InternetCK_Handler* guard = nullptr;
  engine::Image* fill = nullptr;
};

TEST_F(StartupTest, TheMenuLoadsAt15To20SecondsByWhenTheFirstAppOpenAdLoads) {
  struct Case {
    const char* name;
    bool appOpenOn;
    double loadAt;  // real seconds at which the app-open load completes; < 0: never
    double menuAt;
    size_t shows;
  };
  const Case cases[] = {
      {"loaded by 12 s", true, 7, 15, 1},
      {"loaded between 12 and 16 s", true, 14, 19, 1},
      {"never loaded", true, -1, 20, 0},
      {"app-open ads off", false, -1, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartImagecontroller::firstcount = 0;
    AppOpenAdManager::first_appOpen = true;
    AdIDs::checkopen_ad = c.appOpenOn;
    engine.LoadSceneNow("Startup");
    const double start = engine.time().realtimeSinceStartup;
    const size_t showsBefore = AppOpenShows(), loadsBefore = AppOpenLoads();
    logs.Clear();
    Screen();
    bool loaded = false;
    while (!InMenu() && engine.time().realtimeSinceStartup - start < 40) {
      if (!loaded && c.loadAt >= 0 && engine.time().realtimeSinceStartup - start >= c.loadAt)
        loaded = sim->CompleteLoad(AdFormat::AppOpen, ads_test::kAppOpen);
      engine.Step();
    }
    ASSERT_TRUE(InMenu());
    EXPECT_NEAR(engine.time().realtimeSinceStartup - start, c.menuAt, 0.1);
    EXPECT_EQ(AppOpenShows() - showsBefore, c.shows);
    EXPECT_EQ(logs.Count("Initialize AppOpenAd"), c.appOpenOn ? 1 : 0);
    if (!c.appOpenOn) { EXPECT_EQ(AppOpenLoads(), loadsBefore); }
    sim->Close(AdFormat::AppOpen, ads_test::kAppOpen);
    engine.Step();
  }
}

TEST_F(StartupTest, TheChainStandsStillAtTimeScaleZeroWhileConsentIsAwaited) {
  engine::SimulatedConsent* consent = RequireConsent();
  AdIDs::checkopen_ad = false;
  Screen();
  engine.RunFor(30);
  EXPECT_FALSE(InMenu());
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_LT(engine.time().time, 1.1) << "game time stopped at the first poll";
  consent->Obtain();
  const double menuAt = RunToMenu();
  // 20 s of steps, of which 1 s ran before the wait; the wait polls once a real second.
  EXPECT_GE(menuAt, 30 + 19);
  EXPECT_LE(menuAt, 30 + 19 + 1.2);
  EXPECT_TRUE(logs.Contains("EndConsentObt"));
}

TEST_F(StartupTest, ASecondEntryInOneLaunchGoesStraightOn) {
  AdIDs::checkopen_ad = false;
  Screen();
  ASSERT_GT(RunToMenu(), 0);
  engine.LoadSceneNow("Startup");
  logs.Clear();
  engine::Ref<StartImagecontroller> again = Screen();
  engine.Step();
  engine.Step();
  EXPECT_TRUE(InMenu());
  EXPECT_FALSE(again);  // destroyed with its scene
  EXPECT_FALSE(logs.Contains("4 "));
  EXPECT_FALSE(logs.Contains("Initialize AppOpenAd"));
}

TEST_F(StartupTest, AgreeingStartsTheChainOverOnceWithoutASecondAppOpenStart) {
  auto* screen = Screen();
  engine.RunFor(7);  // app-open ads initialised at 6 s
  screen->On_AgreeButton();
  screen->On_AgreeButton();  // a double tap
  EXPECT_EQ(Int(game::keys::Skip_Button), 0);
  EXPECT_TRUE(store->HasKey(game::keys::Skip_Button));
  EXPECT_EQ(Int(game::keys::GDPRConsentAd), 1);
  EXPECT_FALSE(screen->PrivacyObj->activeSelf());
  int menuLoads = 0;
  std::string last;
  for (int i = 0; i < 60 * 40; ++i) {
    engine.Step();
    const std::string now = engine.activeScene()->name();
    menuLoads += now == "Menu" && last != "Menu";
    last = now;
  }
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(logs.Count("Initialize AppOpenAd"), 1);
}

TEST_F(StartupTest, TheLoadingBarFillsIn125StepsAndStopsFull) {
  AdIDs::checkopen_ad = false;
  Screen();
  engine.FindObjectOfType<LoadingFill>()->delay = 0;  // one step a frame
  float last = 0;
  int steps = 0;
  for (int i = 0; i < 200; ++i) {
    engine.Step();
    if (fill->fillAmount != last) ++steps;
    EXPECT_LE(fill->fillAmount, 1.0f);
    last = fill->fillAmount;
  }
  EXPECT_EQ(fill->fillAmount, 1.0f);
  EXPECT_FALSE(LoadingFill::instance->is_loading);
  EXPECT_NEAR(steps, 125, 1);
}

}  // namespace
}  // namespace menus_test
