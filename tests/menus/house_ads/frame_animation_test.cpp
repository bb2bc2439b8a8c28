// GIFImgController and MainMenuadloader.
#include "menus/house_ads/gif_img_controller.h"
#include "menus/house_ads/main_menu_ad_loader.h"
#include "tests/menus/house_ads/house_ad_fixture.h"

namespace {

using game::GIFImgController;
using namespace house_ads_test;

class FrameTest : public HouseAdTest {
 protected:
  GIFImgController* Make(int frames, float delay, bool once) {
    engine::GameObject* o = engine.CreateGameObject("Arrow");
    // The routine starts on activation, so the frames and both settings have to be in place before
    // that.
    o->SetActive(false);
    for (int i = 0; i < frames; ++i) {
      engine::GameObject* c = engine.CreateGameObject("Frame" + std::to_string(i));
      c->transform().SetParent(&o->transform());
    }
    auto* gif = o->AddComponent<GIFImgController>();
    gif->delaybetween = delay;
    gif->Useforanimator = once;
    o->SetActive(true);
    return gif;
  }
  // Gives one digit per frame in child order; "010" means that just the second of three is
  // showing.
  std::string Visible(const GIFImgController& g) const {
    std::string out;
    for (engine::Transform* c : g.transform().children()) out += c->gameObject().activeSelf() ? '1' : '0';
    return out;
  }
};

TEST_F(FrameTest, OneFrameAtATimeForeverInRealTime) {
  engine.time().timeScale = 0;
  auto* gif = Make(3, 0.6f, false);
  EXPECT_EQ(Visible(*gif), "000");
  // Shifts the samples to halfway between changes. The first frame appears at 0.6 and is sampled
  // at 0.9, the second appears at 1.2 and is sampled at 1.5, so small timing errors do not matter.
  engine.RunFor(0.3);  // sample between frame changes
  EXPECT_EQ(Visible(*gif), "000");
  const char* expected[] = {"100", "010", "001", "100", "010", "001", "100"};
  for (const char* want : expected) {
    engine.RunFor(0.6);
    EXPECT_EQ(Visible(*gif), want);
  }
}

TEST_F(FrameTest, UseforanimatorKeepsEveryFrameAndEnds) {
  auto* gif = Make(3, 0.5f, true);
  engine.RunFor(0.55);
  EXPECT_EQ(Visible(*gif), "100");
  // Now at 1.55 seconds: frames were added at 0.5, 1.0 and 1.5, and earlier ones stayed on.
  engine.RunFor(1.0);
  EXPECT_EQ(Visible(*gif), "111");
  EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST_F(FrameTest, NoFramesOrNoDelayNeverSpinInsideAFrame) {
  Make(0, 0.6f, false);
  engine.RunFrames(3);
  EXPECT_EQ(engine.runningRoutines(), 0u);  // nothing to animate: the routine ended

  // With no delay the routine must still yield once per step, or it would loop within a single
  // frame. Two frames alternate, so the third sample equals the first.
  auto* gif = Make(2, 0.0f, false);
  engine.RunFrames(1);
  const std::string first = Visible(*gif);
  engine.RunFrames(1);
  EXPECT_NE(Visible(*gif), first);  // one step per frame
  engine.RunFrames(1);
  EXPECT_EQ(Visible(*gif), first);
}

TEST_F(FrameTest, TheMenuReturnAsksForAnInterstitialFromTheSecondEnablingOn) {
  MakeOrchestrator();
  MakeDriver();
  FillLoads();
  engine::GameObject* menu = engine.CreateGameObject("MenuRoot");
  // Inactive while the component is added, so that the activation below counts as its first
  // enabling.
  menu->SetActive(false);
  menu->AddComponent<game::MainMenuadloader>();
  // Shows are counted from here, so calls made during the set-up do not affect the result.
  const size_t shows = Calls("ShowINTER inter-unit");
  menu->SetActive(true);
  EXPECT_EQ(Calls("ShowINTER inter-unit"), shows);
  menu->SetActive(false);
  menu->SetActive(true);
  EXPECT_EQ(Calls("ShowINTER inter-unit"), shows + 1);
}

}  // namespace
