#include "ads/behaviours/internet_ck_handler.h"

#include "tests/ads/behaviours/ad_test_fixture.h"

namespace {

using namespace ads_test;

class GuardTest : public AdTest {
 protected:
  GuardTest() : guard(MakeGuard()) {}
  // {canvas, no-connection panel, alert panel} active flags.
  std::vector<bool> Panels() const {
    return {guard->WifiCanvas->activeSelf(), guard->PanelNoWifi->activeSelf(), guard->PanelAlertWifi->activeSelf()};
  }
  game::InternetCK_Handler* guard;
};

using Flags = std::vector<bool>;

TEST_F(GuardTest, ReachabilityIsWhatTheDeviceReports) {
  EXPECT_TRUE(guard->isNetConnected());
  SetOnline(false);
  EXPECT_FALSE(guard->isNetConnected());
}

TEST_F(GuardTest, OpeningFreezesTheGameAndConfirmingOnlineClosesItAtTimeScaleOne) {
  engine.time().timeScale = 0.5f;  // a pause menu had slowed the game
  guard->On_NoWifiCanvas();
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_EQ(Panels(), (Flags{true, true, false}));
  engine.Click("InternetCK");  // not a button: nothing happens
  engine.CallOperation(*guard, "wifi_okbtn");
  EXPECT_EQ(Panels(), (Flags{false, true, false}));
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(GuardTest, OfflineConfirmationRechecksAfterFiveRealSecondsWhileTheGameIsFrozen) {
  SetOnline(false);
  guard->On_NoWifiCanvas();
  engine.Step();
  const double gameTime = engine.time().time;
  guard->wifi_okbtn();
  EXPECT_EQ(Panels(), (Flags{true, false, true}));
  engine.RunFor(4.9);
  EXPECT_EQ(Panels(), (Flags{true, false, true})) << "still waiting";
  engine.RunFor(0.2);
  EXPECT_EQ(Panels(), (Flags{true, true, false})) << "offline: asked again";
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_EQ(engine.time().time, gameTime) << "game time stood still throughout";

  guard->wifi_okbtn();
  engine.RunFor(2);
  SetOnline(true);  // the network comes back during the wait
  engine.RunFor(3.1);
  EXPECT_EQ(Panels(), (Flags{false, true, false}));
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(GuardTest, OpeningAgainWhileOpenResetsThePanels) {
  SetOnline(false);
  guard->On_NoWifiCanvas();
  guard->wifi_okbtn();
  guard->On_NoWifiCanvas();
  EXPECT_EQ(Panels(), (Flags{true, true, false}));
}

}  // namespace
