#include <algorithm>

#include "tests/platform/sdk/sdk_test_support.h"

namespace {

using engine::AdFormat;
using sdk_test::SdkTest;
using Lines = std::vector<std::string>;

// The valid key with its first character replaced.
std::string KeyStartingWith(char first) {
  std::string key = sdk_test::ValidKey();
  key[0] = first;
  return key;
}

TEST(SdkKeyTest, OnlyKeysOfTheSdkFormAreWellFormed) {
  struct Case {
    const char* name;
    std::string key;
    bool wellFormed;
  };
  const Case cases[] = {
      {"86 letters, digits and _", sdk_test::ValidKey(), true},
      {"85 characters", sdk_test::ValidKey().substr(1), false},
      {"87 characters", sdk_test::ValidKey() + "a", false},
      {"a dash", KeyStartingWith('-'), false},
      {"a space", KeyStartingWith(' '), false},
      {"empty", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::IsWellFormedSdkKey(c.key), c.wellFormed) << c.name;
}

TEST_F(SdkTest, InitialisesAfterItsDelayOnlyWithAWellFormedKeyAndNeverLogsTheKey) {
  auto& sim = Install({});
  sim.SetSdkKey("not-a-key-" + sdk_test::ValidKey());
  sim.InitializeSdk();
  engine.RunFor(5);
  EXPECT_FALSE(sim.IsInitialized());
  EXPECT_TRUE(watcher.lines.empty());
  ASSERT_EQ(logs.Errors().size(), 1u);
  EXPECT_EQ(logs.Errors()[0].find("not-a-key"), std::string::npos);

  auto& good = Install({});
  good.SetSdkKey(sdk_test::ValidKey());
  good.InitializeSdk();
  EXPECT_TRUE(watcher.lines.empty()) << "never inside the call";
  engine.RunFor(0.4);
  EXPECT_TRUE(watcher.lines.empty());
  engine.RunFor(0.3);
  EXPECT_EQ(watcher.lines, Lines{"initialized"});
  for (const auto& e : logs.entries) EXPECT_EQ(e.text.find(sdk_test::ValidKey()), std::string::npos);
}

TEST_F(SdkTest, LoadsAnswerAfterTheLatencyByFillRateReachabilityAndReadiness) {
  struct Case {
    const char* name;
    double fillRate;
    bool online;
    bool initialised;
    std::string expected;
  };
  const Case cases[] = {
      {"filled", 1, true, true, "loaded INTER u1"},
      {"no fill", 0, true, true, "loadFailed u1 NoFill"},
      {"offline", 1, false, true, "loadFailed u1 NoNetwork"},
      {"before initialisation", 1, true, false, "loadFailed u1 Unspecified"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProvideDevice(c.online);
    auto s = Filled();
    s.interstitial.fillRate = c.fillRate;
    auto& sim = c.initialised ? Ready(s) : Install(s);
    watcher.lines.clear();
    sim.LoadInterstitial("u1");
    if (c.initialised) {
      engine.RunFor(0.9);
      EXPECT_TRUE(watcher.lines.empty());
      EXPECT_TRUE(sim.IsLoading(AdFormat::Interstitial, "u1"));
    }
    engine.RunFor(0.2);
    EXPECT_EQ(watcher.lines, Lines{c.expected});
    EXPECT_EQ(sim.IsInterstitialReady("u1"), c.expected.rfind("loaded", 0) == 0);
  }
}

TEST_F(SdkTest, HeadlessRewardedAdPaysWhenWatchedToTheEndAndClosesItself) {
  auto* focus = engine.CreateGameObject("focus")->AddComponent<sdk_test::FocusWatcher>();
  auto& sim = Ready(Filled());
  sim.LoadRewardedAd("r");
  engine.RunFor(1.1);
  ASSERT_TRUE(sim.IsRewardedAdReady("r"));
  watcher.lines.clear();

  sim.ShowRewardedAd("r", "shop");
  engine.RunFor(0.1);
  EXPECT_EQ(watcher.lines, (Lines{"displayed REWARDED r"})) << "a rewarded view is paid once completed";
  EXPECT_EQ(watcher.lastAd.placement, "shop");
  EXPECT_FALSE(sim.IsRewardedAdReady("r"));
  EXPECT_EQ(focus->changes, std::vector<bool>{false});

  engine.RunFor(sim.settings().rewarded.durationSeconds);
  EXPECT_EQ(watcher.lines,
            (Lines{"displayed REWARDED r", "revenue REWARDED r", "reward REWARDED r", "hidden REWARDED r"}));
  EXPECT_DOUBLE_EQ(watcher.lastAd.revenue, sim.settings().rewarded.revenue);
  EXPECT_EQ(focus->changes, (std::vector<bool>{false, true}));
  EXPECT_FALSE(sim.IsShowing(AdFormat::Rewarded, "r"));
}

TEST_F(SdkTest, ShowingWithoutAReadyAdOrOverAnotherAdFailsToDisplay) {
  auto& sim = Ready(Filled());
  sim.ShowInterstitial("none");
  sim.LoadInterstitial("a");
  sim.LoadAppOpenAd("b");
  engine.RunFor(1.1);
  sim.ShowInterstitial("a");
  sim.ShowAppOpenAd("b");
  engine.RunFor(0.1);
  EXPECT_EQ(watcher.lines, (Lines{"displayFailed FullscreenAdNotReady INTER none", "loaded INTER a",
                                  "loaded APPOPEN b", "displayed INTER a", "revenue INTER a"}))
      << "then the app is in the background: the refusal waits for its return";
  EXPECT_TRUE(sim.IsAppOpenAdReady("b")) << "a refused show keeps the ad";
  engine.RunFor(sim.settings().interstitial.durationSeconds);
  EXPECT_EQ(watcher.lines,
            (Lines{"displayFailed FullscreenAdNotReady INTER none", "loaded INTER a", "loaded APPOPEN b",
                   "displayed INTER a", "revenue INTER a", "displayFailed FullscreenAdAlreadyShowing APPOPEN b",
                   "hidden INTER a"}));
}

TEST_F(SdkTest, WindowModeWaitsForTheCloseButtonAndARewardedCloseDuringTheCountdownAsksFirst) {
  auto s = Filled();
  s.headless = false;
  auto& sim = Ready(s);
  sim.LoadRewardedAd("r");
  sim.LoadInterstitial("i");
  engine.RunFor(1.1);

  sim.ShowInterstitial("i");
  engine.RunFor(30);
  auto overlay = sim.Overlay();
  ASSERT_TRUE(overlay.fullscreen);
  EXPECT_EQ(overlay.fullscreen->format, AdFormat::Interstitial);
  EXPECT_TRUE(overlay.fullscreen->closeButton);
  sim.CloseFullscreen();
  engine.Step();
  EXPECT_FALSE(sim.Overlay().fullscreen);

  watcher.lines.clear();
  sim.ShowRewardedAd("r");
  engine.RunFor(2);
  overlay = sim.Overlay();
  ASSERT_TRUE(overlay.fullscreen);
  EXPECT_NEAR(overlay.fullscreen->secondsLeft, s.rewarded.durationSeconds - 2, 0.05);
  EXPECT_TRUE(overlay.fullscreen->closeButton) << "a rewarded video may be closed early";
  sim.CloseFullscreen();  // asks first, and the countdown waits for the answer
  engine.RunFor(3);
  overlay = sim.Overlay();
  EXPECT_TRUE(overlay.fullscreen->confirmingClose);
  EXPECT_NEAR(overlay.fullscreen->secondsLeft, s.rewarded.durationSeconds - 2, 0.05);
  sim.ResumeFullscreen();
  engine.Step();
  EXPECT_FALSE(sim.Overlay().fullscreen->confirmingClose);
  EXPECT_TRUE(sim.IsShowing(AdFormat::Rewarded, "r"));
  engine.RunFor(s.rewarded.durationSeconds - 1.5);
  EXPECT_EQ(watcher.lines, (Lines{"displayed REWARDED r"}))
      << "paid when the countdown ends; the game hears of it once back";
  EXPECT_EQ(sim.Overlay().fullscreen->secondsLeft, 0);
  sim.CloseFullscreen();
  engine.Step();
  EXPECT_EQ(watcher.lines,
            (Lines{"displayed REWARDED r", "revenue REWARDED r", "reward REWARDED r", "hidden REWARDED r"}));

  // Closed early: neither paid impression nor reward.
  sim.LoadRewardedAd("r");
  engine.RunFor(1.1);
  watcher.lines.clear();
  sim.ShowRewardedAd("r");
  engine.RunFor(1);
  sim.CloseFullscreen();
  sim.ConfirmCloseFullscreen();
  engine.RunFor(s.rewarded.durationSeconds + 1);
  EXPECT_EQ(watcher.lines, (Lines{"displayed REWARDED r", "hidden REWARDED r"}));
}

TEST_F(SdkTest, AdViewsAreHiddenUntilShownPayWhenOnScreenAndRefreshOnTheirInterval) {
  auto s = Filled();
  s.adViewRefreshSeconds = 10;
  auto& sim = Ready(s);
  sim.CreateBanner("b", engine::AdViewPosition::BottomCenter);
  sim.SetBannerExtraParameter("b", "adaptive_banner", "false");
  sim.CreateMRec("m", engine::AdViewPosition::TopLeft);
  engine.RunFor(1.1);
  EXPECT_EQ(watcher.lines, (Lines{"loaded BANNER b", "loaded MREC m"})) << "no impression while hidden";
  EXPECT_EQ(sim.ExtraParameter(AdFormat::Banner, "b", "adaptive_banner"), "false");
  EXPECT_TRUE(sim.Overlay().views.empty());

  sim.ShowBanner("b");
  engine.Step();
  EXPECT_EQ(watcher.lines.back(), "revenue BANNER b") << "the filled banner counts when it is shown";
  const auto views = sim.Overlay().views;
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].format, AdFormat::Banner);
  EXPECT_EQ(views[0].position, engine::AdViewPosition::BottomCenter);
  sim.HideBanner("b");
  sim.ShowBanner("b");
  engine.Step();

  watcher.lines.clear();
  engine.RunFor(11.5);  // both refresh; the shown banner counts again, the hidden MRec does not
  EXPECT_EQ(watcher.lines, (Lines{"loaded BANNER b", "revenue BANNER b", "loaded MREC m"}));

  // A 40 s run with both views hidden throughout pays nothing.
  watcher.lines.clear();
  sim.HideBanner("b");
  engine.RunFor(40);
  EXPECT_TRUE(std::none_of(watcher.lines.begin(), watcher.lines.end(),
                           [](const std::string& line) { return line.starts_with("revenue"); }));
}

TEST_F(SdkTest, AFailedRefreshEmptiesTheViewAndUnderAFullScreenAdNothingCountsUntilItCloses) {
  auto s = Filled();
  s.adViewRefreshSeconds = 0;
  auto& sim = Ready(s);
  sim.CreateBanner("b", engine::AdViewPosition::BottomCenter);
  sim.LoadInterstitial("i");
  engine.RunFor(1.1);
  sim.ShowBanner("b");
  engine.Step();
  ASSERT_EQ(sim.Overlay().views.size(), 1u);
  sim.FailLoad(AdFormat::Banner, "b");
  engine.Step();
  EXPECT_TRUE(sim.Overlay().views.empty()) << "the old banner does not stay on screen";

  sim.ShowInterstitial("i");
  engine.Step();
  ASSERT_TRUE(engine.applicationInBackground());
  watcher.lines.clear();
  sim.CompleteLoad(AdFormat::Banner, "b");  // a new banner arrives under the interstitial
  engine.RunFor(2);
  EXPECT_TRUE(watcher.lines.empty()) << "nothing reaches the game in the background";
  engine.RunFor(s.interstitial.durationSeconds);
  EXPECT_EQ(watcher.lines, (Lines{"loaded BANNER b", "hidden INTER i", "revenue BANNER b"}))
      << "the banner counts once it can be seen";
}

TEST_F(SdkTest, AFailedAdViewLoadIsRetriedEvenWhileHidden) {
  auto s = Filled();
  s.mrec.fillRate = 0;
  s.adViewRefreshSeconds = 5;
  auto& sim = Ready(s);
  sim.CreateMRec("m", engine::AdViewPosition::TopLeft);
  engine.RunFor(1.1);
  EXPECT_EQ(watcher.lines, Lines{"loadFailed m NoFill"});
  engine.RunFor(6.5);
  EXPECT_EQ(watcher.lines, (Lines{"loadFailed m NoFill", "loadFailed m NoFill"}));
}

TEST_F(SdkTest, ManualModeDoesNothingByItselfAndStepsEachCallbackByHand) {
  auto& sim = Install(Filled(true));
  sim.SetSdkKey(sdk_test::ValidKey());
  sim.InitializeSdk();
  engine.Step();
  EXPECT_EQ(watcher.lines, Lines{"initialized"});
  watcher.lines.clear();

  sim.LoadInterstitial("i");
  EXPECT_FALSE(sim.Display(AdFormat::Interstitial, "i")) << "nothing shown yet";
  engine.RunFor(60);
  EXPECT_TRUE(watcher.lines.empty());
  EXPECT_TRUE(sim.IsLoading(AdFormat::Interstitial, "i"));

  EXPECT_TRUE(sim.CompleteLoad(AdFormat::Interstitial, "i", "Unity Ads"));
  EXPECT_FALSE(sim.CompleteLoad(AdFormat::Interstitial, "i")) << "no load in flight any more";
  EXPECT_TRUE(watcher.lines.empty()) << "callbacks wait for the next frame";
  sim.ShowInterstitial("i");
  EXPECT_TRUE(sim.Display(AdFormat::Interstitial, "i"));
  EXPECT_TRUE(sim.Click(AdFormat::Interstitial, "i"));
  EXPECT_TRUE(sim.PayRevenue(AdFormat::Interstitial, "i"));
  EXPECT_FALSE(sim.GrantReward(AdFormat::Interstitial, "i")) << "only rewarded ads reward";
  engine.RunFor(60);
  EXPECT_TRUE(sim.IsShowing(AdFormat::Interstitial, "i")) << "manual ads never close by themselves";
  EXPECT_TRUE(sim.Close(AdFormat::Interstitial, "i"));
  engine.Step();
  EXPECT_EQ(watcher.lines,
            (Lines{"loaded INTER i", "displayed INTER i", "clicked INTER i", "revenue INTER i", "hidden INTER i"}));
  EXPECT_EQ(watcher.lastAd.networkName, "Unity Ads");

  sim.LoadRewardedAd("r");
  EXPECT_TRUE(sim.FailLoad(AdFormat::Rewarded, "r", engine::AdErrorCode::NetworkTimeout));
  engine.Step();
  EXPECT_EQ(watcher.lines.back(), "loadFailed r NetworkTimeout");
  EXPECT_EQ(sim.CountCalls("LoadREWARDED r"), 1u);
}

TEST_F(SdkTest, CallbacksQueuedForAReplacedSdkAreDropped) {
  auto& sim = Install(Filled(true));
  sim.SetSdkKey(sdk_test::ValidKey());
  sim.InitializeSdk();
  Install(Filled(true));  // replaces the first before its callback runs
  engine.Step();
  EXPECT_TRUE(watcher.lines.empty());
}

}  // namespace
