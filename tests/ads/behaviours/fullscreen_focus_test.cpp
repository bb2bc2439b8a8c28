// A full-screen ad takes the app out of the foreground and gives it back
// before any game code runs again, so nothing can show a second ad in the
// gap, and the return-to-app rule sees each ad's own flag.
#include "ads/behaviours/app_open_ad_manager.h"
#include "tests/ads/behaviours/ad_test_fixture.h"

namespace {

using engine::AdFormat;
using game::AdIDs;
using namespace ads_test;

// The menu's placement when its scene starts, as the main menu does.
class MenuPlacement : public engine::Behaviour {
 public:
  void Start() override {
    if (game::Adscaller::instance) game::Adscaller::instance->on_levelselection();
  }
};

// A real-time step of the start-up sequence that loads the menu: due while
// the app-open ad is up, so it runs on the frame the ad closes.
class StartupStep : public engine::Behaviour {
 public:
  engine::Routine LoadMenuAfter() {
    co_await engine::WaitForSecondsRealtime{1.0f};
    engine().LoadScene("Menu");
  }
  static void Bind(engine::ClassBuilder<StartupStep>& c) { c.routine("LoadMenuAfter", &StartupStep::LoadMenuAfter); }
};

struct MenuAssets {
  MenuAssets() {
    std::filesystem::create_directories(dir.path() / "scenes");
    std::ofstream(dir.path() / "scenes" / "Menu.json")
        << R"({"objects": [{"name": "MenuRoot", "components": [{"type": "MenuPlacement"}]}]})";
  }
  testing_support::TempDir dir;
};

class FullscreenFocusTest : private MenuAssets, public AdTest {
 protected:
  FullscreenFocusTest() : MenuAssets(), AdTest(MenuAssets::dir.path()) {
    engine.classDb().Register<MenuPlacement, engine::Behaviour>("MenuPlacement");
    engine.classDb().Register<StartupStep, engine::Behaviour>("StartupStep");
    engine.SetBuildList({"Menu"});
    InstallAds(false);  // the automatic network: headless ads close themselves
    MakeGuard();
    SetUnitIds();
    driver = engine.CreateGameObject("AdsCaller")->AddComponent<game::Adscaller>();
    engine.RunFor(2);  // the SDK is ready and every load filled
    appOpen = &game::AppOpenAdManager::Instance(engine);
    appOpen->InitializeAppOpenAds();
    engine.RunFor(1.5);
  }
  // The full-screen ads shown so far, in order ("ShowAPPOPEN", "ShowINTER").
  std::vector<std::string> FullscreenShows() const {
    std::vector<std::string> out;
    for (const auto& call : sim->Calls())
      if (call.starts_with("ShowAPPOPEN") || call.starts_with("ShowINTER") || call.starts_with("ShowREWARDED"))
        out.push_back(call.substr(0, call.find(' ')));
    return out;
  }

  game::Adscaller* driver = nullptr;
  game::AppOpenAdManager* appOpen = nullptr;
};

TEST_F(FullscreenFocusTest, AnAdClosesInTheSameFrameAsASceneChange) {
  ASSERT_TRUE(appOpen->IsAdAvailable());
  auto* step = engine.CreateGameObject("Startup")->AddComponent<StartupStep>();
  appOpen->ShowAdIfAvailable();
  step->StartCoroutine("LoadMenuAfter");
  engine.Step();
  ASSERT_TRUE(engine.applicationInBackground()) << "the app-open ad's screen took the app away";

  // Run until the frame the ad closes: the menu loads in that same frame.
  const int64_t before = engine.time().frameCount;
  while (engine.applicationInBackground() && engine.time().frameCount - before < 1000) engine.Step();
  ASSERT_FALSE(engine.applicationInBackground());
  EXPECT_TRUE(engine.applicationFocused());
  ASSERT_NE(engine.GetSceneByName("Menu"), nullptr) << "the step due during the ad ran on the frame it closed";
  EXPECT_FALSE(sim->IsShowing(AdFormat::AppOpen, kAppOpen));

  engine.Step();  // the menu starts and shows its interstitial, which sets the flag
  EXPECT_TRUE(sim->IsShowing(AdFormat::Interstitial, kInter));
  EXPECT_TRUE(AdIDs::Check_FocusAd);
  EXPECT_TRUE(logs.Contains("Check_FocusAd = true"));
  engine.RunFor(10);
  EXPECT_FALSE(AdIDs::Check_FocusAd) << "cleared by the interstitial's own return";
  EXPECT_EQ(FullscreenShows(), (std::vector<std::string>{"ShowAPPOPEN", "ShowINTER"}))
      << "no app-open ad after the interstitial that set the flag";
}

TEST_F(FullscreenFocusTest, AShowWhileTheAppIsAwayIsRefused) {
  engine.SetApplicationFocus(false);
  driver->on_levelselection();
  engine.RunFrames(2);
  EXPECT_FALSE(sim->IsShowing(AdFormat::Interstitial, kInter));
  EXPECT_TRUE(sim->IsInterstitialReady(kInter)) << "the ad waits for a later show";
  engine.SetApplicationFocus(true);
  EXPECT_FALSE(AdIDs::Check_FocusAd) << "the return cleared the refused show's flag";
  driver->on_levelselection();
  engine.Step();
  EXPECT_TRUE(sim->IsShowing(AdFormat::Interstitial, kInter));
}

}  // namespace
