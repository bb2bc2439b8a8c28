// tweensadss: the jump and the glide back in real time, the end call, and a
// disable in the middle of a glide.
#include "menus/house_ads/tweensadss.h"

#include "tests/menus/house_ads/house_ad_fixture.h"

namespace {

using game::tweensadss;
using namespace house_ads_test;

class SlideTest : public HouseAdTest {
 protected:
  tweensadss* Make(int direction, engine::GameObject** childOut = nullptr) {
    engine::GameObject* o = engine.CreateGameObject("Panel");
    o->SetActive(false);
    o->transform().SetLocalPosition({10, 20, 0});
    engine::GameObject* child = engine.CreateGameObject("Shine");
    child->SetActive(false);
    auto* slide = o->AddComponent<tweensadss>();
    slide->buttonTween = direction;
    slide->onchild_obj = true;
    slide->ChildObjs = {child};
    if (childOut) *childOut = child;
    return slide;
  }
  engine::Vector3 At(const tweensadss& s) const { return s.transform().localPosition(); }
};

TEST_F(SlideTest, JumpsAwayAndGlidesBackInOneSecondAlsoWhilePaused) {
  struct Case {
    int direction;
    engine::Vector3 start;
  };
  const Case cases[] = {
      {0, {10, 20, 0}}, {1, {-990, 20, 0}}, {2, {1010, 20, 0}}, {3, {10, 1020, 0}}, {4, {10, -980, 0}}};
  engine.time().timeScale = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    engine::GameObject* child = nullptr;
    auto* slide = Make(c.direction, &child);
    slide->gameObject().SetActive(true);
    EXPECT_NEAR(At(*slide).x, c.start.x, 1e-3);
    EXPECT_NEAR(At(*slide).y, c.start.y, 1e-3);
    engine.RunFor(0.5);
    EXPECT_FALSE(child->activeSelf());
    engine.RunFor(0.55);
    EXPECT_NEAR(At(*slide).x, 10, 1e-3);
    EXPECT_NEAR(At(*slide).y, 20, 1e-3);
    EXPECT_TRUE(child->activeSelf());  // tweenComplete showed the children
  }
}

TEST_F(SlideTest, AnUnknownDirectionNeitherMovesNorGlides) {
  engine::GameObject* child = nullptr;
  auto* slide = Make(7, &child);
  slide->gameObject().SetActive(true);
  engine.RunFor(2);
  EXPECT_NEAR(At(*slide).x, 10, 1e-3);
  EXPECT_FALSE(child->activeSelf());
}

TEST_F(SlideTest, EndingTheGlideCanDeactivateAndADisableMidwayLeavesNoDrift) {
  auto* slide = Make(3);
  slide->canDisableOnComplete = true;
  slide->gameObject().SetActive(true);
  engine.RunFor(1.1);
  EXPECT_FALSE(slide->gameObject().activeSelf());
  EXPECT_NEAR(At(*slide).y, 20, 1e-3);

  slide->canDisableOnComplete = false;
  slide->gameObject().SetActive(true);
  engine.RunFor(0.4);
  slide->gameObject().SetActive(false);  // mid-glide
  EXPECT_NEAR(At(*slide).y, 20, 1e-3);
  engine.RunFor(1);  // the old glide must not move the hidden object
  EXPECT_NEAR(At(*slide).y, 20, 1e-3);
  slide->gameObject().SetActive(true);
  engine.RunFor(1.1);
  EXPECT_NEAR(At(*slide).y, 20, 1e-3);
  EXPECT_NEAR(slide->startPos.y, 20, 1e-3);

  slide->lateDisable();
  EXPECT_FALSE(slide->gameObject().activeSelf());
}

}  // namespace
