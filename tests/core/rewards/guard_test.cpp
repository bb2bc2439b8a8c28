// Guards of the reward screens against a video that pays after its screen is
// gone.
#include "core/rewards/random_gift.h"
#include "tests/core/level_screen_fixture.h"

namespace {

class RewardsGuardTest : public core_test::LevelScreenTest {};

// The level is left while the gift box's video plays: the late paid
// impression reaches nothing and pays nothing.
TEST_F(RewardsGuardTest, AGiftVideoPaidAfterTheBoxIsGonePaysNothing) {
  MakeAds();
  store().SetInt("PlayerScore", 500);
  MakeKeeper();
  engine::GameObject* screen = Object("GiftPanel");
  auto* box = screen->AddComponent<game::RandomGift>();
  box->panel = screen;
  box->NoAdPanel = Object("NoAd", nullptr, false);
  engine.Step();
  box->Watchvideo_SecondMode();
  engine.Destroy(screen);
  engine.Step();
  WatchVideo();
  RunReal(1);
  EXPECT_EQ(Saved("PlayerScore"), 500);
  EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}

}  // namespace
