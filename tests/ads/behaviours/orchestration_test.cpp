#include "ads/behaviours/main_ads_manager_controller.h"

#include "tests/ads/behaviours/ad_test_fixture.h"

namespace {

using engine::AdFormat;
using game::AdIDs;
using game::MainAdsManagerController;
using namespace ads_test;

// A screen that pays for a video; follows the contract unless told not to clear.
class VideoScreen : public engine::Behaviour {
 public:
  int paid = 0;
  bool clearFirst = true;
  bool Ask() {
    if (clearFirst) MainAdsManagerController::removeall_rewardevent();
    MainAdsManagerController::videocomplete.Add(this, &VideoScreen::Payout);
    return MainAdsManagerController::instance->show_AD_Video();
  }
  void Payout() {
    ++paid;
    if (clearFirst) MainAdsManagerController::removeall_rewardevent();
  }
};

class OrchestrationTest : public AdSceneTest {
 protected:
  OrchestrationTest() {
    guard = MakeGuard();
    manager = MakeOrchestrator();
  }
  VideoScreen* Screen(const char* name, bool clearFirst = true) {
    auto* s = engine.CreateGameObject(name)->AddComponent<VideoScreen>();
    s->clearFirst = clearFirst;
    return s;
  }
  // Plays the shown video to its end: the reward callback first, then the paid impression.
  void Watch(bool payRevenue = true) {
    sim->Display(AdFormat::Rewarded, kVideo);
    sim->GrantReward(AdFormat::Rewarded, kVideo);
    engine.Step();
    if (payRevenue) sim->PayRevenue(AdFormat::Rewarded, kVideo);
    sim->Close(AdFormat::Rewarded, kVideo);
    engine.Step();
    sim->CompleteLoad(AdFormat::Rewarded, kVideo);
    engine.Step();
  }

  game::InternetCK_Handler* guard = nullptr;
  MainAdsManagerController* manager = nullptr;
};

TEST_F(OrchestrationTest, TheRewardIsPaidOnThePaidImpressionToTheLatestScreenOnly) {
  MakeDriver();
  FillLoads();
  auto* levels = Screen("LevelSelection");
  auto* garage = Screen("Garage");

  ASSERT_TRUE(levels->Ask());
  sim->Display(AdFormat::Rewarded, kVideo);
  sim->GrantReward(AdFormat::Rewarded, kVideo);
  sim->Close(AdFormat::Rewarded, kVideo);
  engine.Step();
  EXPECT_EQ(levels->paid, 0) << "the reward callback alone pays nothing";
  EXPECT_TRUE(logs.Contains("Rewarded ad received reward"));

  EXPECT_FALSE(levels->Ask()) << "no video ready: its handler stays subscribed";
  sim->CompleteLoad(AdFormat::Rewarded, kVideo);
  engine.Step();
  ASSERT_TRUE(garage->Ask());  // clears the first screen's handler
  Watch();
  EXPECT_EQ(levels->paid, 0);
  EXPECT_EQ(garage->paid, 1);
  EXPECT_EQ(MainAdsManagerController::videocomplete.Count(), 0u) << "the handler dropped itself";
  EXPECT_EQ(logs.Count("Manager Controller Give Reward."), 1);

  ASSERT_TRUE(levels->Ask());
  Watch();
  EXPECT_EQ(levels->paid, 1);
  EXPECT_EQ(garage->paid, 1) << "not paid again by a later video";
}

TEST_F(OrchestrationTest, InAWindowARewardedVideoClosedEarlyPaysNothingAndOneWatchedToTheEndPays) {
  engine::SimulatedAdSettings window;
  window.headless = false;
  window.initSeconds = 0;
  window.loadLatencySeconds = 0.1;
  window.interstitial.fillRate = window.rewarded.fillRate = window.banner.fillRate = window.mrec.fillRate = 1;
  sim = &engine::InstallSimulatedAdMediation(engine, window);
  MakeDriver();
  engine.RunFor(0.5);
  auto* shop = Screen("Shop");
  const double countdown = window.rewarded.durationSeconds;

  // The overlay's close button during the countdown, then "Close video".
  ASSERT_TRUE(shop->Ask());
  engine.RunFor(1);
  sim->CloseFullscreen();
  ASSERT_TRUE(sim->Overlay().fullscreen->confirmingClose);
  engine.RunFor(countdown);  // the question waits; nothing is paid meanwhile
  sim->ConfirmCloseFullscreen();
  engine.RunFor(0.5);
  EXPECT_FALSE(sim->IsShowing(AdFormat::Rewarded, kVideo));
  EXPECT_EQ(shop->paid, 0);
  EXPECT_TRUE(logs.Contains("Rewarded ad dismissed"));
  EXPECT_FALSE(logs.Contains("Rewarded ad revenue paid"));

  // "Resume video", then the countdown runs out and the close button closes.
  ASSERT_TRUE(shop->Ask());
  engine.RunFor(1);
  sim->CloseFullscreen();
  sim->ResumeFullscreen();
  engine.RunFor(countdown);
  EXPECT_EQ(shop->paid, 0) << "the game is in the background until the ad closes";
  sim->CloseFullscreen();
  engine.RunFor(0.5);
  EXPECT_FALSE(sim->IsShowing(AdFormat::Rewarded, kVideo));
  EXPECT_EQ(shop->paid, 1) << "paid for the video watched to its end, once back in the game";
}

TEST_F(OrchestrationTest, ScreensThatSubscribeWithoutClearingAreAllPaidByOneVideo) {
  MakeDriver();
  FillLoads();
  auto* a = Screen("A", false);
  auto* b = Screen("B", false);
  ASSERT_TRUE(a->Ask());
  EXPECT_FALSE(b->Ask()) << "the one video is already on screen";
  Watch();
  EXPECT_EQ(a->paid + b->paid, 2);
}

TEST_F(OrchestrationTest, ShowAdVideoOutcomes) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool shown;
    std::vector<std::string> lines;  // the orchestrator's and driver's lines, in order
    bool panelOpen;
  };
  const Case cases[] = {
      {"rewarded format off", [] { AdIDs::Check_AD_Vd = false; }, false, {}, false},
      {"offline", [this] { SetOnline(false); }, false, {}, true},
      {"no driver",
       [this] {
         engine.Destroy(&game::Adscaller::instance->gameObject());
         engine.Step();
       },
       false,
       {"madmshowadvideotrue", "ex-", "madmshowadvideofalse"},
       false},
      {"no video ready", [] {}, false, {"madmshowadvideotrue"}, false},
      {"ready", [this] { FillLoads(); }, true, {"madmshowadvideotrue", "showrewardedAd"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine.registry().Clear();
    MainAdsManagerController::instance = manager;
    game::InternetCK_Handler::instance = guard;
    guard->WifiCanvas->SetActive(false);
    engine.time().timeScale = 1;
    SetOnline(true);
    InstallAds(true);
    MakeDriver();
    c.arrange();
    logs.Clear();
    sim->ClearCalls();
    EXPECT_EQ(manager->show_AD_Video(), c.shown);
    std::vector<std::string> lines;
    for (const auto& t : logs.Texts())
      if (t.rfind("ex-", 0) == 0)
        lines.push_back("ex-");
      else if (t.rfind("madm", 0) == 0 || t == "showrewardedAd")
        lines.push_back(t);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(guard->WifiCanvas->activeSelf(), c.panelOpen);
    if (std::string(c.name) == "no video ready") {
      EXPECT_EQ(Calls("LoadREWARDED video-unit"), 1u);
    }
  }
}

TEST_F(OrchestrationTest, GiveRewardWithoutSubscribersOnlyLogs) {
  manager->give_Reward();
  EXPECT_EQ(logs.Texts(), std::vector<std::string>{"Manager Controller Give Reward."});
}

TEST_F(OrchestrationTest, HouseAdOperationsNeedACompleteConfigurationAndAStoredPicture) {
  MakeDriver();
  FillLoads();
  EXPECT_FALSE(manager->show_My_Inster());
  manager->show_My_InsterAd();
  engine.Step();
  EXPECT_EQ(engine.GetSceneByName(MainAdsManagerController::kHouseAdScene), nullptr);

  AdIDs::is_ParsingDone = true;
  AdIDs::fullinters_firstload = true;
  sim->ClearCalls();
  EXPECT_TRUE(manager->show_My_Inster());
  engine.Step();
  EXPECT_NE(engine.GetSceneByName(MainAdsManagerController::kHouseAdScene), nullptr);
  EXPECT_EQ(engine.activeScene()->name(), "Untitled") << "added on top; the active scene stays";
  EXPECT_EQ(sim->Calls(), std::vector<std::string>{"HideBanner banner-unit"}) << "the MRec is not touched";
}

TEST_F(OrchestrationTest, ShowAdInsterNowOnlyOpensTheNoConnectionPanelWhenOffline) {
  manager->show_AD_Inster_NOW(3);
  EXPECT_FALSE(guard->WifiCanvas->activeSelf());
  SetOnline(false);
  AdIDs::Check_T_Int = false;
  manager->show_AD_Inster_NOW(0);
  EXPECT_FALSE(guard->WifiCanvas->activeSelf());
  AdIDs::Check_T_Int = true;
  engine.CallOperation(*manager, "show_AD_Inster_NOW", engine::Arg(1));
  EXPECT_TRUE(guard->WifiCanvas->activeSelf());
}

}  // namespace
