#include "platform/tween/move_local_tween.h"
#include "platform/tween/tween_system.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::Vector3;

// Counts the completion calls it gets by name.
class Panel : public engine::Behaviour {
 public:
  int completed = 0;
  void tweenComplete() { ++completed; }
  static void Bind(engine::ClassBuilder<Panel>& c) { c.op("tweenComplete", &Panel::tweenComplete); }
};

class TweenTest : public testing_support::EngineTest {
 protected:
  TweenTest() {
    engine.classDb().Register<Panel, engine::Behaviour>("Panel");
    engine::RegisterTweenTypes(engine.classDb());
    engine::InstallTweens(engine);
    object = engine.CreateGameObject("Panel");
    panel = object->AddComponent<Panel>();
  }
  engine::GameObject* object = nullptr;
  Panel* panel = nullptr;
};

TEST(EasingTest, CurvesStartAtZeroEndAtOneAndBackCurvesOvershoot) {
  for (int i = 0; i < engine::kEaseCount; ++i) {
    const auto e = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(engine::Evaluate(e, 0), 0) << engine::EaseName(e);
    EXPECT_NEAR(engine::Evaluate(e, 1), 1, 1e-6f) << engine::EaseName(e);
    EXPECT_NEAR(engine::Evaluate(e, 0.999f), 1, 0.05f) << engine::EaseName(e);
  }
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::Linear, 0.3f), 0.3f);
  EXPECT_NEAR(engine::Evaluate(Ease::InOutBack, 0.5f), 0.5f, 1e-6f);
  EXPECT_LT(engine::Evaluate(Ease::InOutBack, 0.15f), 0);  // pulls back first
  EXPECT_GT(engine::Evaluate(Ease::InOutBack, 0.85f), 1);  // overshoots, then settles
  EXPECT_NEAR(engine::Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
  EXPECT_NEAR(engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
}

TEST(EasingTest, CurvesAreNamedTheWayScenesWriteThem) {
  Ease e = Ease::Linear;
  for (const char* name : {"InOutBack", "easeInOutBack", "ease-in-out-back", "EASEINOUTBACK"}) {
    ASSERT_TRUE(engine::ParseEase(name, &e)) << name;
    EXPECT_EQ(e, Ease::InOutBack) << name;
  }
  EXPECT_FALSE(engine::ParseEase("wobble", &e));
}

TEST_F(TweenTest, ReachesTheTargetAtTheStatedTimeWhateverTheTimeScale) {
  for (float scale : {0.0f, 0.5f, 1.0f, 3.0f}) {
    panel->completed = 0;
    object->transform().SetLocalPosition({0, 1000, 0});
    engine.time().timeScale = scale;
    engine::MoveLocal(*object, {0, 0, 0}, 1.0f)
        .SetDelay(0.5f)
        .SetEase(Ease::InOutBack)
        .SetOnComplete(*panel, "tweenComplete");
    engine.RunFor(0.5 - 1.0 / 60);
    EXPECT_EQ(object->transform().localPosition(), (Vector3{0, 1000, 0})) << scale;  // still waiting
    engine.RunFor(0.5 + 1.0 / 60);                                                   // halfway through the move
    EXPECT_LT(object->transform().localPosition().y, 600) << scale;
    EXPECT_GT(object->transform().localPosition().y, 400) << scale;
    engine.RunFor(0.5 - 1.0 / 60);
    EXPECT_EQ(panel->completed, 0) << scale;
    EXPECT_NE(object->transform().localPosition(), Vector3::zero()) << scale;
    engine.RunFor(1.0 / 60);  // 1.5 s after the start
    EXPECT_EQ(object->transform().localPosition(), Vector3::zero()) << scale;
    EXPECT_EQ(panel->completed, 1) << scale;
    engine.RunFor(1);
    EXPECT_EQ(panel->completed, 1) << scale;
  }
}

TEST_F(TweenTest, OnGameTimeATweenWaitsForThePause) {
  engine.time().timeScale = 0;
  bool done = false;
  engine::MoveLocal(*object, {5, 0, 0}, 1.0f).SetIgnoreTimeScale(false).SetOnComplete([&] { done = true; });
  engine.RunFor(3);
  EXPECT_FALSE(done);
  EXPECT_EQ(object->transform().localPosition(), Vector3::zero());
  engine.time().timeScale = 2;
  engine.RunFor(0.55);
  EXPECT_TRUE(done);
  EXPECT_EQ(object->transform().localPosition(), (Vector3{5, 0, 0}));
}

TEST_F(TweenTest, CancelledOrOrphanedTweensStopWithoutCompleting) {
  engine::Tween t = engine::MoveLocal(*object, {5, 0, 0}, 1.0f).SetOnComplete(*panel, "tweenComplete");
  engine.RunFor(0.5);
  t.Cancel();
  const Vector3 at = object->transform().localPosition();
  engine.RunFor(1);
  EXPECT_EQ(object->transform().localPosition(), at);
  EXPECT_FALSE(t.IsActive());

  engine::GameObject* other = engine.CreateGameObject("Other");
  engine::MoveLocal(*other, {5, 0, 0}, 1.0f).SetOnComplete(*panel, "tweenComplete");
  engine.Destroy(*other);
  engine.RunFor(2);
  EXPECT_EQ(panel->completed, 0);
  EXPECT_EQ(engine.GetSystem<engine::TweenSystem>()->activeCount(), 0);
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(TweenTest, SceneTweenPlaysOnEnableAndRaisesItsEvent) {
  engine::GameObject* o = engine.CreateGameObject("Slide");
  o->SetActive(false);
  o->transform().SetLocalPosition({-1000, 0, 0});
  auto* tween = o->AddComponent<engine::MoveLocalTween>();
  tween->to = {0, 0, 0};
  tween->time = 1;
  tween->ease = Ease::OutQuad;
  tween->onComplete.calls.push_back({object, "Panel", "tweenComplete", {}});
  engine.time().timeScale = 0;  // paused: real time still runs
  o->SetActive(true);
  engine.RunFor(1.0);
  EXPECT_EQ(o->transform().localPosition(), Vector3::zero());
  EXPECT_EQ(panel->completed, 1);
}

}  // namespace
