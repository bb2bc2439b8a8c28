#include "platform/ui/animator.h"
#include "platform/ui/graphic.h"
#include "tests/platform/ui/scene_fixture.h"
#include "tests/platform/ui/ui_test_types.h"

namespace {

// Receives animation events.
class Receiver : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  void Lowered() { calls.push_back("Lowered"); }
  void OffAnim(int n) { calls.push_back("OffAnim " + std::to_string(n)); }
  void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
  void Tick() { calls.push_back("Tick@" + std::to_string(engine().time().time)); }
  static void Bind(engine::ClassBuilder<Receiver>& c) {
    c.op("Lowered", &Receiver::Lowered);
    c.op("OffAnim", &Receiver::OffAnim);
    c.op("Volume", &Receiver::Volume);
    c.op("Tick", &Receiver::Tick);
  }
};

class AnimatorTest : public testing_support::SceneFixture {
 protected:
  AnimatorTest() {
    ui_test::RegisterAll(engine.classDb());
    engine.classDb().Register<Receiver, engine::Behaviour>("Receiver");
    Write("animations/barrier.json", R"({
      "states": [{"name": "Up", "clip": "barrier_up"},
                 {"name": "Down", "clip": {"tracks": [{"path": "Arm", "property": "localRotation", "keys": [[0, [0, 0, 0]], [1, [0, 0, 90]]]}],
                                           "events": [{"time": 1, "op": "Lowered"}, {"time": 0, "op": "OffAnim", "arg": 1}]}},
                 {"name": "Closed"}],
      "transitions": [{"from": "Up", "to": "Down", "trigger": "down"}, {"from": "Down", "to": "Closed", "onEnd": true},
                      {"to": "Up", "trigger": "reset"}]})");
    Write("animations/barrier_up.json",
          R"({"tracks": [{"path": "Arm", "property": "localRotation", "keys": [[0, [0, 0, 0]]]}]})");
  }
  engine::Animator& Anim(const char* path) { return *engine.FindByPath(path)->GetComponent<engine::Animator>(); }
  std::vector<std::string>& Calls(const char* path) { return engine.FindByPath(path)->GetComponent<Receiver>()->calls; }
  float ArmAngle() { return engine.FindByPath("Barrier/Arm")->transform().localEulerAngles().z; }

  std::string BarrierScene() const {
    return R"({"objects": [{"name": "Barrier", "components": [{"type": "Animator", "fields": {"controller": "barrier"}}, {"type": "Receiver"}],
       "children": [{"name": "Arm"}]}]})";
  }
};

TEST_F(AnimatorTest, TriggerPlaysTheClipFiresEventsAndFollowsTheEndTransition) {
  ASSERT_EQ(LoadScene(BarrierScene()), "");
  engine.RunGameTime(1.0);
  EXPECT_EQ(Anim("Barrier").currentState(), "Up");
  EXPECT_NEAR(ArmAngle(), 0, 1e-3);
  Anim("Barrier").SetTrigger("down");
  engine.RunGameTime(0.5);
  EXPECT_EQ(Anim("Barrier").currentState(), "Down");
  EXPECT_NEAR(ArmAngle(), 45, 2.0);
  EXPECT_EQ(Calls("Barrier"), (std::vector<std::string>{"OffAnim 1"}));
  engine.RunGameTime(0.6);
  EXPECT_NEAR(ArmAngle(), 90, 1e-3);
  EXPECT_EQ(Calls("Barrier"), (std::vector<std::string>{"OffAnim 1", "Lowered"}));
  EXPECT_EQ(Anim("Barrier").currentState(), "Closed");
  EXPECT_FALSE(Anim("Barrier").HasTrigger("down"));
  Anim("Barrier").SetTrigger("reset");  // from any state
  engine.RunFrames(1);
  EXPECT_EQ(Anim("Barrier").currentState(), "Up");
  EXPECT_NEAR(ArmAngle(), 0, 1e-3);
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(AnimatorTest, UnusedTriggerWaitsAndEnablingStartsOver) {
  ASSERT_EQ(LoadScene(BarrierScene()), "");
  Anim("Barrier").SetTrigger("down");
  engine.RunGameTime(1.1);
  ASSERT_EQ(Anim("Barrier").currentState(), "Closed");
  Anim("Barrier").SetTrigger("down");  // no transition from Closed: it stays set
  engine.RunFrames(3);
  EXPECT_TRUE(Anim("Barrier").HasTrigger("down"));
  Anim("Barrier").SetTrigger("reset");
  engine.RunFrames(1);
  EXPECT_EQ(Anim("Barrier").currentState(), "Up");
  engine.RunFrames(1);  // the waiting trigger is taken as soon as a transition allows it
  EXPECT_EQ(Anim("Barrier").currentState(), "Down");
  engine.RunGameTime(0.5);
  Anim("Barrier").SetEnabled(false);  // holds the pose
  const float held = ArmAngle();
  EXPECT_GT(held, 10);
  Anim("Barrier").SetTrigger("reset");
  engine.RunGameTime(1.0);
  EXPECT_NEAR(ArmAngle(), held, 1e-4);
  Anim("Barrier").SetEnabled(true);  // starts over in the default state, triggers cleared
  EXPECT_EQ(Anim("Barrier").currentState(), "Up");
  EXPECT_FALSE(Anim("Barrier").HasTrigger("reset"));
  engine.RunFrames(1);
  EXPECT_NEAR(ArmAngle(), 0, 1e-3);
}

TEST_F(AnimatorTest, FadeRunsInRealTimeThroughAPauseAndHidesAtTheEnd) {
  ASSERT_EQ(LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Splash", "components": [{"type": "Animator", "fields": {"updateMode": "UnscaledTime", "clip": {
       "tracks": [{"path": "Logo", "property": "alpha", "keys": [[0, 1], [2, 0]]},
                  {"path": "Logo", "property": "active", "keys": [[0, true], [2, false]]},
                  {"path": "Logo", "property": "localScale", "keys": [[0, [1, 1, 1]], [2, [2, 2, 2]]]}]}}}],
     "children": [{"name": "Logo", "components": [{"type": "Image"}]}]}]}]})"),
            "");
  engine.time().timeScale = 0;
  engine.RunFor(1.0);
  auto* logo = engine.FindByPath("Canvas/Splash/Logo");
  EXPECT_NEAR(logo->GetComponent<engine::Image>()->color.a, 0.5f, 0.02f);
  EXPECT_NEAR(logo->transform().localScale().x, 1.5f, 0.02f);
  EXPECT_TRUE(logo->activeSelf());
  engine.RunFor(1.1);
  EXPECT_FALSE(logo->activeSelf());
}

// A pulsing pad: disabling holds it mid-pulse; WriteDefaultValues puts back
// its visibility, scale, place and alpha from before the first frame, and
// the defaults stay those first values however often it runs again.
TEST_F(AnimatorTest, DisablingHoldsThePoseAndWriteDefaultValuesPutsBackWhatItMoved) {
  ASSERT_EQ(LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Race", "components": [{"type": "Animator", "enabled": false, "fields": {"clip": {"loop": true, "length": 1,
       "tracks": [{"path": "Pad", "property": "active", "keys": [[0, true]]},
                  {"path": "Pad", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.5, [1.5, 1.5, 1]], [1, [1, 1, 1]]]},
                  {"path": "Pad", "property": "localPosition", "keys": [[0, [0, 10, 0]], [1, [0, 30, 0]]]},
                  {"path": "Pad", "property": "alpha", "keys": [[0, 0.2], [1, 1]]}]}}}],
     "children": [{"name": "Pad", "active": false, "position": [5, 0, 0], "components": [{"type": "Image", "fields": {"color": [0, 1, 0, 0.8]}}]}]}]}]})"),
            "");
  auto& anim = Anim("Canvas/Race");
  auto* pad = engine.FindByPath("Canvas/Race/Pad");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    anim.SetEnabled(true);
    engine.RunGameTime(0.3);
    ASSERT_TRUE(pad->activeSelf());
    anim.SetEnabled(false);
    engine.RunGameTime(0.3);
    EXPECT_TRUE(pad->activeSelf()) << "disabling alone holds the pose";
    EXPECT_GT(pad->transform().localScale().x, 1.1f);
    anim.WriteDefaultValues();
    EXPECT_FALSE(pad->activeSelf());
    EXPECT_FLOAT_EQ(pad->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(pad->transform().localPosition().x, 5);
    EXPECT_FLOAT_EQ(pad->transform().localPosition().y, 0);
    EXPECT_FLOAT_EQ(pad->GetComponent<engine::Image>()->color.a, 0.8f);
  }
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(AnimatorTest, LoopingClipFiresEventsEveryCycleAndArgumentsFindTheirOverload) {
  ASSERT_EQ(LoadScene(R"({"objects": [{"name": "Scroll", "components": [{"type": "Receiver"},
    {"type": "Animator", "fields": {"clip": {"loop": true, "length": 0.5, "events": [
       {"time": 0.25, "op": "Tick"}, {"time": 0.5, "op": "Volume", "arg": 2}, {"time": 0.5, "op": "Missing"}]}}}]}]})"),
            "");
  engine.RunGameTime(1.2);
  const auto& calls = Calls("Scroll");
  ASSERT_EQ(calls.size(), 4u);  // Tick, Volume at 0.25 and 0.5, then again at 0.75 and 1.0
  EXPECT_EQ(calls[0].rfind("Tick@0.25", 0), 0u) << calls[0];
  EXPECT_EQ(calls[1], "Volume 2.000000");  // a whole number reaches a float operation
  EXPECT_EQ(calls[3], "Volume 2.000000");
  EXPECT_EQ(logs.Count("animation event 'Missing' has no receiver on 'Scroll'"), 2);
}

TEST_F(AnimatorTest, ControllerErrorsNameTheProblem) {
  struct Case {
    const char* fields;
    const char* expected;
  } cases[] = {
      {R"({"controller": "nothing"})", "no animation file"},
      {R"({"controller": {"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "trigger": "t"}]}})",
       "no state named 'B'"},
      {R"({"controller": {"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}})",
       "either a trigger or"},
      {R"({"clip": {"tracks": [{"property": "colour", "keys": [[0, 1]]}]}})", "unknown value 'colour'"},
  };
  for (const auto& c : cases) {
    const std::string error =
        LoadScene(std::string(R"({"objects": [{"name": "X", "components": [{"type": "Animator", "fields": )") +
                  c.fields + "}]}]}");
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.fields << "\n" << error;
  }
}

}  // namespace
