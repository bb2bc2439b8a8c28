// The house full-screen ad: loaded on top of the game when no network
// interstitial is ready and a picture is stored, one at a time; its store
// tap, its close (exactly one scene fewer, the game as it was, the banner
// back), its self-unload, its picks and a failed picture.
#include "menus/house_ads/full_screen_inters_controller.h"

#include "ads/behaviours/main_ads_manager_controller.h"
#include "platform/ui/graphic.h"
#include "tests/menus/house_ads/house_ad_fixture.h"
#include "tests/menus/house_ads/image_server.h"

namespace {

using engine::AdFormat;
using game::AdIDs;
using game::FullScreen_IntersController;
using namespace house_ads_test;

constexpr const char* kScene = "FullScrenInstertitial";

class HouseFullScreenTest : public HouseAdTest {
 protected:
  HouseFullScreenTest() {
    engine.CreateGameObject("GameRoot");  // the running level's scene
    game = engine.activeScene();
    MakeOrchestrator();
    driver = MakeDriver();
    sim->CompleteLoad(AdFormat::Banner, ads_test::kBanner);  // a banner, no interstitial
    engine.Step();
  }
  void StoreFull(const std::string& package, int width = 64) {
    std::ofstream(FullFile(package), std::ios::binary) << EncodedPicture(width, 36, 10, 120, 200, true);
  }
  bool Open() const { return engine.GetSceneByName(kScene) != nullptr; }
  FullScreen_IntersController* Controller() const { return engine.FindObjectOfType<FullScreen_IntersController>(true); }
  engine::RawImage* Picture() const { return Controller()->GetComponent<engine::RawImage>(); }

  engine::Scene* game = nullptr;
  game::Adscaller* driver = nullptr;
};

TEST_F(HouseFullScreenTest, StandsInForAMissingInterstitialAndClosesBackToTheGame) {
  Configure({}, {"https://cdn.invalid/full/com.a.one.jpg?dl=1"});
  StoreFull("com.a.one");
  AdIDs::fullinters_firstload = true;
  const int scenes = engine.sceneCount();
  sim->ClearCalls();

  driver->on_fail_sucess_commercial_AD();
  driver->on_fail_sucess_commercial_AD();  // a second placement in the same frame
  engine.RunFrames(3);
  ASSERT_TRUE(Open());
  EXPECT_EQ(engine.sceneCount(), scenes + 1);
  EXPECT_EQ(engine.activeScene(), game);
  EXPECT_EQ(Calls("HideBanner banner-unit"), 2u);
  ASSERT_TRUE(Picture()->enabled());
  EXPECT_EQ(Picture()->texture->width, 64);
  EXPECT_EQ(Controller()->temp_addpackage, "com.a.one");

  driver->on_fail_sucess_commercial_AD();  // while it is open
  engine.RunFrames(3);
  EXPECT_EQ(engine.sceneCount(), scenes + 1);

  ASSERT_TRUE(engine.Click("HouseAdCanvas/AdPicture"));
  EXPECT_EQ(device().OpenedUrls().back(), "market://details?id=com.a.one");
  engine.RunFrames(2);
  EXPECT_TRUE(Open());  // the tap leaves the ad open

  sim->ClearCalls();
  ASSERT_TRUE(engine.Click("HouseAdCanvas/CloseButton"));
  ASSERT_TRUE(engine.Click("HouseAdCanvas/CloseButton"));  // a double tap
  engine.RunFrames(2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(engine.sceneCount(), scenes);
  EXPECT_EQ(engine.activeScene(), game);
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_EQ(Calls("ShowBanner banner-unit"), 1u);
  EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}

TEST_F(HouseFullScreenTest, OverAPausedGameItShowsAndClosesWithTheGameStillPaused) {
  Configure({}, {"https://cdn.invalid/full/com.a.one.jpg?dl=1"});
  StoreFull("com.a.one");
  AdIDs::fullinters_firstload = true;
  engine.time().timeScale = 0;  // the pause panel's placement
  driver->on_pause_AD();
  engine.RunFrames(3);
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Picture()->enabled());
  ASSERT_TRUE(engine.Click("HouseAdCanvas/CloseButton"));
  engine.RunFrames(2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_EQ(engine.activeScene(), game);
}

TEST_F(HouseFullScreenTest, NotLoadedWithoutAStoredPictureOrBeforeTheConfiguration) {
  Configure({}, {"https://cdn.invalid/full/com.a.one.jpg?dl=1"});
  StoreFull("com.a.one");
  driver->on_fail_sucess_commercial_AD();  // nothing stored as far as the loader knows
  engine.RunFrames(3);
  EXPECT_FALSE(Open());
  AdIDs::fullinters_firstload = true;
  AdIDs::is_ParsingDone = false;
  driver->on_fail_sucess_commercial_AD();
  engine.RunFrames(3);
  EXPECT_FALSE(Open());
}

TEST_F(HouseFullScreenTest, UnloadsItselfWhenHouseAdsAreOffAndBringsTheBannerBack) {
  Configure({}, {});
  AdIDs::checkAdIcon = false;
  sim->ClearCalls();
  engine.LoadScene(kScene, engine::LoadSceneMode::Additive);
  engine.RunFrames(4);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Calls("ShowBanner banner-unit"), 1u);
}

TEST_F(HouseFullScreenTest, EndedFromOutsideItBringsTheBannerBackToo) {
  Configure({}, {"https://cdn.invalid/full/com.a.one.jpg?dl=1"});
  StoreFull("com.a.one");
  AdIDs::fullinters_firstload = true;
  game::MainAdsManagerController::instance->show_My_InsterAd();
  engine.RunFrames(2);
  ASSERT_TRUE(Open());
  sim->ClearCalls();
  engine.UnloadSceneAsync(kScene);  // as a single load of the next level would
  engine.RunFrames(2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Calls("ShowBanner banner-unit"), 1u);
}

TEST_F(HouseFullScreenTest, APictureThatCannotBeFetchedHidesItButTheCloseStillWorks) {
  ImageServer server;
  Configure({}, {server.Url("/full/com.a.one.jpg?dl=1")});
  AdIDs::fullinters_firstload = true;
  game::MainAdsManagerController::instance->show_My_InsterAd();
  ASSERT_TRUE(RunUntil([&] { return logs.Contains("icon not find"); }));
  EXPECT_FALSE(Controller()->gameObject().activeSelf());
  EXPECT_TRUE(CacheFiles().empty());
  ASSERT_TRUE(engine.Click("HouseAdCanvas/CloseButton"));
  engine.RunFrames(2);
  EXPECT_FALSE(Open());
}

TEST_F(HouseFullScreenTest, PicksEveryStoredPictureAlikeOrEntryZeroWhileOnlyItIsStored) {
  const std::vector<std::string> packages = {"com.a.one", "com.b.two", "com.c.three"};
  std::vector<std::string> entries;
  for (size_t i = 0; i < packages.size(); ++i) {
    StoreFull(packages[i], 40 + static_cast<int>(i));
    entries.push_back("https://cdn.invalid/full/" + packages[i] + ".jpg?dl=1");
  }
  const auto showings = [&](int n) {
    std::map<std::string, int> seen;
    for (int i = 0; i < n; ++i) {
      engine::GameObject* o = engine.CreateGameObject("Picture");
      o->AddComponent<engine::RawImage>();
      auto* c = o->AddComponent<FullScreen_IntersController>();
      engine.Step();
      ++seen[c->temp_addpackage];
      EXPECT_EQ(c->GetComponent<engine::RawImage>()->texture->width - 40,
                std::find(packages.begin(), packages.end(), c->temp_addpackage) - packages.begin());
      engine.Destroy(o);
    }
    return seen;
  };
  Configure({}, entries);
  AdIDs::fullinters_firstload = true;
  EXPECT_EQ(showings(20), (std::map<std::string, int>{{"com.a.one", 20}}));
  AdIDs::fullinters_iterate = true;
  const auto seen = showings(600);
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [package, count] : seen) EXPECT_NEAR(count, 200, 45) << package;
}

}  // namespace
