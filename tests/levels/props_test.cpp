/*
 * Checks the small level props: pickups that leave an effect, turn arrows, objects that switch
 * themselves off, a spinner, the end cutscene and a row of arrows lit in sequence. Timed props are
 * built inactive, given their delays and then activated, since being enabled starts their timers.
 * The tests look just before and just after a deadline, and use a paused engine to tell game time
 * from real time. Pickups and arrows act through the controller that the fixture builds, so that
 * is made first.
 */
#include "levels/props/end_cutscene.h"
#include "levels/props/imagecontroller.h"
#include "levels/props/on_enable_delay.h"
#include "levels/props/pickups.h"
#include "levels/props/rotate.h"
#include "levels/props/timed_off.h"
#include "levels/props/turn_hints.h"
#include "tests/levels/level_test_fixture.h"

namespace level_test {
namespace {

using game::GlobalScripts;

class PropsTest : public LevelTest {
 protected:
  PropsTest() { MakeController(); }
  int Effects(engine::Ref<engine::Transform> parent, const std::string& name) const {
    int n = 0;
    // rfind from position 0 is a prefix test, so a copy whose name adds a suffix still counts. The
    // bool adds 0 or 1.
    for (engine::Transform* child : parent->children()) n += child->gameObject().name().rfind(name, 0) == 0;
    return n;
  }
};

TEST_F(PropsTest, PickupsPopTheirEffectUnderBothParentsOnBikeLevelsAndGo) {
  for (bool bike : {false, true}) {
    SCOPED_TRACE(bike ? "bike" : "car");
    GlobalScripts::bikelevel = bike;
    engine::Ref<GameObject> barrier = Obj("Barrier");
    engine::Ref<GameObject> box = Obj("Box");
    engine::Ref<GameObject> heart = Obj("Heart");
    barrier->AddComponent<game::Barriers>()->barriercheck();
    box->AddComponent<game::YellowBox>()->Yellowboxcheck();
    heart->AddComponent<game::HeartEmojies>()->HeartemoojiesCheck();
    // A second hit in the same frame. The heart is still there until the step below, so the
    // component itself has to ignore the repeat, or two effects would appear.
    heart->GetComponent<game::HeartEmojies>()->HeartemoojiesCheck();
    engine.Step();
    EXPECT_FALSE(barrier);
    EXPECT_FALSE(box);
    EXPECT_FALSE(heart);
    const int perParent = 1;
    EXPECT_EQ(Effects(gc->EmojiClonePosition, "Face_Emoji"), perParent);
    EXPECT_EQ(Effects(gc->EmojiClonePosition, "Heart_emoji"), perParent) << "counted once";
    // The second parent gets an effect on bike levels alone, while the first gets one in both
    // rounds.
    EXPECT_EQ(Effects(gc->emojicloneposition2, "YellowBrownBoxEmoji"), bike ? 1 : 0);
    EXPECT_EQ(Effects(gc->emojicloneposition2, "Heart_emoji"), bike ? 1 : 0);
    EXPECT_TRUE(AnimatorOn("barrierAnim1"));
    // Clears the effects of this round; otherwise the bike round would count 2 under the first
    // parent. The step after it completes the destruction.
    for (auto* parent : {gc->EmojiClonePosition.get(), gc->emojicloneposition2.get()})
      for (engine::Transform* child : parent->children()) engine.Destroy(&child->gameObject());
    engine.Step();
  }
}

TEST_F(PropsTest, TurnHintsShowTheirArrowLeftGoesAtOnceRightAfterTwoSeconds) {
  // The zones are 20 apart. Car and zone touch within about 5.1, so the car is in one at a time,
  // and at z = 40 in neither.
  engine::Ref<GameObject> left = &Zone<game::Turnleft>({0, 0, 0})->gameObject();
  engine::Ref<GameObject> right = &Zone<game::Turnright>({0, 0, 20})->gameObject();
  GameObject* car = Car({0, 0, 0});
  engine.RunFrames(3);
  EXPECT_TRUE(On("Turnleft"));
  EXPECT_FALSE(left);
  car->transform().SetPosition({0, 0, 20});
  engine.RunFrames(3);
  EXPECT_TRUE(On("TurnRight"));
  // Switched off by hand, so that finding it on again proves the second entry showed it.
  parts["TurnRight"]->SetActive(false);
  car->transform().SetPosition({0, 0, 40});
  engine.RunGameTime(0.5);
  car->transform().SetPosition({0, 0, 20});  // back in within the 2 s
  engine.RunFrames(3);
  EXPECT_TRUE(On("TurnRight"));
  EXPECT_TRUE(right);
  // About 2.2 s after the first entry but less than 2 s after the second: the zone goes now
  // because coming back did not restart its timer.
  engine.RunGameTime(1.6);
  EXPECT_FALSE(right);
}

TEST_F(PropsTest, TimedPropsSwitchThemselvesOffInGameTime) {
  struct Case {
    const char* name;
    // Adds the component and sets its delay while the object is inactive, before the timer can
    // start.
    std::function<void(GameObject*)> add;
    double delay;
    bool destroys;
  };
  const Case cases[] = {
      {"onoff", [](GameObject* o) { o->AddComponent<game::onoff>(); }, 2, false},
      {"offOnEnable", [](GameObject* o) { o->AddComponent<game::offOnEnable>(); }, 2, false},
      {"currentobjectoff", [](GameObject* o) { o->AddComponent<game::currentobjectoff>()->Offtime = 0.7f; }, 0.7, false},
      {"HideAfter3f", [](GameObject* o) { o->AddComponent<game::HideAfter3f>()->time = 3; }, 3, false},
      {"emojidestruction", [](GameObject* o) { o->AddComponent<game::emojidestruction>(); }, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = Obj(c.name, false);
    c.add(o);
    // One case destroys its object, after which o must not be used; the Ref can still be tested.
    engine::Ref<GameObject> ref = o;
    o->SetActive(true);
    // Five real seconds exceed the longest delay, 3, so a timer on real time would have fired.
    RunPaused(5);
    EXPECT_TRUE(ref && ref->activeSelf()) << "paused: no game time passes";
    engine.time().timeScale = 1;
    // Looks 0.1 s before and 0.1 s after the deadline: with a delay of 0.7, on at 0.6 and off at
    // 0.8.
    engine.RunGameTime(c.delay - 0.1);
    EXPECT_TRUE(ref && ref->activeSelf());
    engine.RunGameTime(0.2);
    if (c.destroys)
      EXPECT_FALSE(ref);
    else
      EXPECT_FALSE(ref->activeSelf());
  }
}

TEST_F(PropsTest, EnableTriggeredPropsStartANewTimerEachTimeTheyAreEnabled) {
  GameObject* o = Obj("Hint", false);
  o->AddComponent<game::offOnEnable>();
  o->SetActive(true);
  engine.RunGameTime(1.5);
  o->SetActive(false);  // the pending switch-off goes with it
  o->SetActive(true);
  // Three seconds in all since the first enabling, but 1.5 since the second, so the 2 s are not
  // up. The 0.6 below brings it to 2.1.
  engine.RunGameTime(1.5);
  EXPECT_TRUE(o->activeSelf());
  engine.RunGameTime(0.6);
  EXPECT_FALSE(o->activeSelf());
}

TEST_F(PropsTest, TheDragonLeavesOnBikeLevelsOnly) {
  for (bool bike : {false, true}) {
    // Set before the object exists, because the script reads it as it starts.
    GlobalScripts::bikelevel = bike;
    GameObject* o = Obj("Dragon");
    o->AddComponent<game::DragonOffScript>();
    engine.Step();
    EXPECT_EQ(o->activeSelf(), !bike);
  }
}

TEST_F(PropsTest, OnEnableDelayRaisesAfterItsDelayUnlessSwitchedOffFirst) {
  GameObject* target = Obj("Target", false);
  GameObject* o = Obj("Delay", false);
  auto* d = o->AddComponent<game::OnEnableDelay>();
  d->delay = 1;
  d->EnableDelay.calls.push_back({target, "", "", {}});
  d->EnableDelay.calls.clear();
  int raised = 0, disabled = 0;
  d->EnableDelay.AddListener([&] { ++raised; });
  d->DisableEvent.AddListener([&] { ++disabled; });
  o->SetActive(true);
  engine.RunGameTime(0.5);
  o->SetActive(false);
  // Raised within SetActive(false) itself; no frame has to run.
  EXPECT_EQ(disabled, 1);
  o->SetActive(true);
  // 1.4 s of enabled time in total, yet nothing is raised: the delay of 1 s began again at the
  // second enabling and ends within the next 0.2 s.
  engine.RunGameTime(0.9);
  EXPECT_EQ(raised, 0);
  engine.RunGameTime(0.2);
  EXPECT_EQ(raised, 1);
}

TEST_F(PropsTest, RotateSpinsAt100DegreesPerGameSecondKeepingItsTilt) {
  GameObject* o = Obj("Spinner");
  o->transform().SetEulerAngles({10, 0, 0});
  auto* r = o->AddComponent<game::Rotate>();
  engine.RunGameTime(0.5);
  EXPECT_NEAR(r->angle.x, 10, 1e-3);
  // 100 degrees per second for 0.5 s is 50; the tolerance of 2 degrees equals 0.02 s of turning.
  EXPECT_NEAR(r->angle.y, 50, 2);
  // On real time, this second would add another 100 degrees.
  RunPaused(1);
  EXPECT_NEAR(r->angle.y, 50, 2);
}

TEST_F(PropsTest, EndCutsceneWinsOnceAndShowsTheCompletionPanel) {
  auto* end = Obj("End")->AddComponent<game::EndCutscene>();
  end->completelevel();
  end->completelevel();
  // One win is 150 coins. A second payment would make 300, which Wins() reads as 2.
  EXPECT_EQ(Wins(), 1);
  EXPECT_TRUE(On("Completedpanel"));
}

class ImageControllerTest : public LevelTest {
 protected:
  // Returns the controller with its holder inactive; activating hint starts the sequence. A
  // further call moves hint, and so Lit(), to the new holder.
  game::imagecontroller* Make(int children, bool useForAnimator, float startDelay, float between = 0.6f) {
    hint = Obj("Arrows", false);
    auto* ic = hint->AddComponent<game::imagecontroller>();
    ic->Useforanimator = useForAnimator;
    ic->StartDelay = startDelay;
    ic->delaybetween = between;
    // The arrows are created active, so a "0000" right after activation means the controller
    // switched them off.
    for (int i = 0; i < children; ++i) Obj("Arrow" + std::to_string(i), true)->transform().SetParent(&hint->transform());
    return ic;
  }
  // One digit for each child in child order: "0100" means that the second is lit.
  std::string Lit() const {
    std::string s;
    for (engine::Transform* c : hint->transform().children()) s += c->gameObject().activeSelf() ? '1' : '0';
    return s;
  }
  GameObject* hint = nullptr;
};

TEST_F(ImageControllerTest, LightsOneChildAtATimeInALoopGoingOnWhilePaused) {
  Make(4, false, 0.5f);
  hint->SetActive(true);
  EXPECT_EQ(Lit(), "0000");
  engine.RunGameTime(0.5);  // the start delay is game time
  engine.time().timeScale = 0;
  engine.RunFor(0.3);  // half way through the first wait: nothing lit yet
  EXPECT_EQ(Lit(), "0000");
  std::vector<std::string> seen;
  for (int step = 0; step < 6; ++step) {
    // The samples fall half way between steps: arrows change at 0.6, 1.2 and so on after the start
    // delay, and are read at 0.9, 1.5 and so on. Six samples over four arrows show the wrap back
    // to the first.
    engine.RunFor(0.6);
    seen.push_back(Lit());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1000", "0100", "0010", "0001", "1000", "0100"}));
}

TEST_F(ImageControllerTest, ForTheAnimatorAllChildrenEndLitAfterTheLastStep) {
  Make(4, true, 0);
  hint->SetActive(true);
  // Arrows are added at 0.6, 1.2, 1.8 and 2.4 s, and earlier ones stay lit, so three are on at 2.1
  // s. The later checks show the fourth and that the sequence does not start again.
  engine.RunFor(2.1);
  EXPECT_EQ(Lit(), "1110");
  engine.RunFor(0.6);
  EXPECT_EQ(Lit(), "1111");
  engine.RunFor(3);
  EXPECT_EQ(Lit(), "1111");
}

TEST_F(ImageControllerTest, AZeroDelayStepsOncePerFrameAndNoChildrenShowNothing) {
  Make(3, false, 0, 0);
  hint->SetActive(true);
  engine.Step();
  engine.Step();
  const std::string first = Lit();
  engine.Step();
  EXPECT_NE(Lit(), first) << "one step per frame, not a spin";
  const std::string lit = Lit();
  EXPECT_EQ(std::count(lit.begin(), lit.end(), '1'), 1);

  Make(0, false, 0, 0);
  hint->SetActive(true);
  engine.RunFrames(5);  // returns: no endless restart within a frame
  EXPECT_EQ(Lit(), "");
}

TEST_F(ImageControllerTest, SwitchingOffStopsItAndSwitchingOnStartsOver) {
  Make(3, false, 0);
  hint->SetActive(true);
  // Steps at 0.6 and 1.2 s have passed, so the second arrow is lit.
  engine.RunFor(1.5);
  EXPECT_EQ(Lit(), "010");
  hint->SetActive(false);
  hint->SetActive(true);
  EXPECT_EQ(Lit(), "000");
  // A fresh start lights the first arrow after 0.6 s; a sequence that carried on would have
  // reached the third.
  engine.RunFor(0.9);
  EXPECT_EQ(Lit(), "100");
}

}  // namespace
}  // namespace level_test
