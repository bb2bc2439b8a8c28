#include <functional>
#include <utility>

#include "recorder.h"
#include "tests/support/engine_fixture.h"

using engine_test::Journal;
using engine_test::Recorder;
using engine_test::Scripted;

namespace {

class LifecycleTest : public testing_support::EngineTest {
 protected:
  LifecycleTest() {
    engine_test::RegisterTestTypes(engine.classDb());
    Recorder::journal = &journal;
  }
  ~LifecycleTest() override { Recorder::journal = nullptr; }
  Recorder* Make(const std::string& label, engine::GameObject* go = nullptr) {
    go = go ? go : engine.CreateGameObject(label);
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  Journal journal;
};

TEST_F(LifecycleTest, AwakeAndEnableRunInsideTheCallStartBeforeFirstUpdate) {
  // Label is set after AddComponent, so the first two entries carry the default label.
  Make("a");
  EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
  journal.clear();
  engine.Step();
  EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesSubtreeAndEndsRoutinesForGood) {
  auto* parent = Make("p");
  auto* child = Make("c", engine.CreateGameObject("c"));
  child->transform().SetParent(&parent->transform());
  parent->StartCoroutine("Waits");
  child->StartCoroutine("Waits");
  engine.Step();
  journal.clear();
  parent->gameObject().SetActive(false);
  EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable"}));
  EXPECT_EQ(engine.runningRoutines(), 0u);
  journal.clear();
  parent->gameObject().SetActive(true);
  EXPECT_EQ(journal, (Journal{"p.OnEnable", "c.OnEnable"}));  // no second Awake
  engine.RunGameTime(3);
  for (const auto& j : journal) EXPECT_EQ(j.find(".W"), std::string::npos) << j;
}

TEST_F(LifecycleTest, DisablingOneBehaviourStopsUpdatesButNotRoutines) {
  auto* r = Make("a");
  r->StartCoroutine("Waits");
  engine.Step();
  r->SetEnabled(false);
  journal.clear();
  engine.RunGameTime(2.5);
  const bool updated = std::count(journal.begin(), journal.end(), "a.Update") > 0;
  EXPECT_FALSE(updated);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.W2"), 1);
}

TEST_F(LifecycleTest, NeverActivatedObjectGetsNoCallbacksAndStartWaitsForEnable) {
  auto* go = engine.CreateGameObject("x");
  go->SetActive(false);
  auto* r = Make("x", go);
  r->SetEnabled(false);
  engine.RunFrames(3);
  EXPECT_TRUE(journal.empty());
  go->SetActive(true);  // Awake runs even though the behaviour is disabled
  EXPECT_EQ(journal, (Journal{"x.Awake"}));
  engine.RunFrames(2);
  EXPECT_EQ(journal, (Journal{"x.Awake"}));
  r->SetEnabled(true);
  engine.Step();
  EXPECT_EQ(journal, (Journal{"x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefsTurnFalse) {
  auto* r = Make("a");
  auto* child = engine.CreateGameObject("child");
  child->transform().SetParent(&r->transform());
  engine::Ref<engine::GameObject> ref(&r->gameObject());
  engine::Ref<engine::GameObject> childRef(child);
  engine::Ref<Recorder> compRef(r);
  engine.Step();
  engine.Destroy(&r->gameObject());
  EXPECT_TRUE(ref);  // still there until the end of the frame
  journal.clear();
  engine.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(engine.Find("a"), nullptr);
}

TEST_F(LifecycleTest, CallThroughDeadReferenceLogsAndDoesNothing) {
  auto* r = Make("a");
  auto* target = engine.CreateGameObject("t");
  r->other = target;
  engine.DestroyImmediate(target);
  EXPECT_FALSE(r->other);
  EXPECT_TRUE(engine.CallOperation(*r, "Poke"));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Poked"), 0);
  ASSERT_EQ(logs.Errors().size(), 1u);
  EXPECT_NE(logs.Errors()[0].find("destroyed"), std::string::npos);
  engine.Step();  // the engine goes on
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesGameTime) {
  auto* r = Make("a");
  engine::Ref<Recorder> ref(r);
  engine.Destroy(&r->gameObject(), 1.0f);
  engine.time().timeScale = 0;
  engine.RunFor(5);
  EXPECT_TRUE(ref);
  engine.time().timeScale = 1;
  engine.RunGameTime(1.05);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InstantiateCopiesHierarchyAndRemapsInternalReferences) {
  auto* tmpl = engine.CreateGameObject("T");
  auto* inner = engine.CreateGameObject("Inner");
  inner->transform().SetParent(&tmpl->transform());
  auto* outside = engine.CreateGameObject("Outside");
  auto* r = Make("t", tmpl);
  r->other = inner;
  r->list = {inner, outside};
  r->counter = 5;
  journal.clear();
  engine::GameObject* copy = engine.Instantiate(*tmpl, engine::Vector3{1, 2, 3}, engine::Quaternion::identity());
  EXPECT_EQ(journal, (Journal{"t.Awake", "t.OnEnable"}));  // created inside the call
  auto* rc = copy->GetComponent<Recorder>();
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->counter, 5);
  EXPECT_EQ(copy->name(), "T(Clone)");
  EXPECT_EQ(rc->other.get(), &copy->transform().GetChild(0)->gameObject());
  EXPECT_EQ(rc->list[0].get(), rc->other.get());
  EXPECT_EQ(rc->list[1].get(), outside);
  EXPECT_EQ(copy->transform().position(), (engine::Vector3{1, 2, 3}));
}

TEST_F(LifecycleTest, TagsAreSharedTextButEachObjectKeepsItsOwn) {
  engine::GameObject* a = engine.CreateGameObject("A");
  EXPECT_EQ(a->tag(), "Untagged");
  EXPECT_TRUE(a->CompareTag("Untagged"));
  {
    const std::string tag = "Player";
    a->SetTag(tag);
  }  // the tag outlives the caller's string
  engine::GameObject* copy = engine.Instantiate(*a);
  engine::GameObject* b = engine.CreateGameObject("B");
  b->SetTag("Player");
  EXPECT_EQ(&b->tag(), &a->tag());  // one copy of the text
  a->SetTag("Finish");
  EXPECT_EQ(a->tag(), "Finish");
  EXPECT_EQ(copy->tag(), "Player");
  EXPECT_TRUE(copy->CompareTag("Player"));
  EXPECT_EQ(engine.FindGameObjectsWithTag("Player"), (std::vector<engine::GameObject*>{copy, b}));
  EXPECT_EQ(engine.FindWithTag("Finish"), a);
}

TEST_F(LifecycleTest, FocusReachesEnabledBehaviours) {
  Make("a");
  auto* off = Make("b");
  off->SetEnabled(false);
  journal.clear();
  engine.SetApplicationFocus(false);
  engine.SetApplicationFocus(true);
  EXPECT_EQ(journal, (Journal{"a.Unfocus", "a.Focus"}));
}

TEST_F(LifecycleTest, HooksThatChangeTheObjectWhileItIsBeingActivated) {
  struct World {
    engine::GameObject* object;  // inactive; activated by the test
    std::vector<Scripted*> s;    // x, y, z on it
    engine::GameObject* holder;  // an inactive object elsewhere
    Scripted* k1;                // on the first of two grandchildren
    engine::GameObject* k2;      // the second grandchild
  };
  struct Case {
    const char* name;
    std::function<void(World&)> setUp;
    Journal expected;
  };
  const Case cases[] = {
      {"Awake deactivates its own object: the others stay asleep",
       [](World& w) { w.s[0]->on["Awake"] = [](Scripted& x) { x.gameObject().SetActive(false); }; },
       {"x.Awake"}},
      {"Awake enables a later, disabled component: it wakes first",
       [](World& w) {
         w.s[1]->SetEnabled(false);
         w.s[0]->on["Awake"] = [&w](Scripted&) { w.s[1]->SetEnabled(true); };
       },
       {"x.Awake", "y.Awake", "y.OnEnable", "x.OnEnable", "z.Awake", "z.OnEnable"}},
      {"OnEnable destroys an earlier component: the next still wakes",
       [](World& w) { w.s[1]->on["OnEnable"] = [&w](Scripted& y) { y.engine().DestroyImmediate(w.s[0]); }; },
       {"x.Awake", "x.OnEnable", "y.Awake", "y.OnEnable", "x.OnDisable", "x.OnDestroy", "z.Awake", "z.OnEnable"}},
      {"OnEnable moves a sibling under an inactive object: it stays asleep",
       [](World& w) {
         w.k1->on["OnEnable"] = [&w](Scripted&) { w.k2->transform().SetParent(&w.holder->transform()); };
       },
       {"x.Awake", "x.OnEnable", "y.Awake", "y.OnEnable", "z.Awake", "z.OnEnable", "k1.Awake", "k1.OnEnable"}},
  };
  for (const Case& c : cases) {
    World w;
    w.object = engine.CreateGameObject("o");
    w.object->SetActive(false);
    for (const char* label : {"x", "y", "z"}) {
      auto* s = w.object->AddComponent<Scripted>();
      s->label = label;
      w.s.push_back(s);
    }
    // Two children under a middle object, each with a behaviour.
    auto* mid = engine.CreateGameObject("mid");
    mid->transform().SetParent(&w.object->transform());
    for (const char* label : {"k1", "k2"}) {
      auto* k = engine.CreateGameObject(label);
      k->transform().SetParent(&mid->transform());
      auto* ks = k->AddComponent<Scripted>();
      ks->label = label;
      if (label[1] == '1')
        w.k1 = ks;
      else
        w.k2 = k;
    }
    w.holder = engine.CreateGameObject("holder");
    w.holder->SetActive(false);
    c.setUp(w);
    journal.clear();
    w.object->SetActive(true);
    Journal got = journal;
    if (std::string(c.name).find("sibling") == std::string::npos)
      std::erase_if(got, [](const std::string& j) { return j[0] == 'k'; });
    EXPECT_EQ(got, c.expected) << c.name;
    engine.DestroyImmediate(w.object);
    engine.DestroyImmediate(w.holder);
  }
}

TEST_F(LifecycleTest, StartRunsBeforeTheMainThreadQueueOfTheNextFrame) {
  auto* spawner = engine.CreateGameObject("spawner")->AddComponent<Scripted>();
  spawner->label = "spawner";
  bool once = false;
  spawner->on["LateUpdate"] = [&](Scripted& s) {
    if (std::exchange(once, true)) return;
    Make("late");
    s.engine().Post([&] { journal.push_back("posted"); });
  };
  engine.Step();
  journal.clear();
  engine.Step();
  auto at = [&](const std::string& what) { return std::find(journal.begin(), journal.end(), what) - journal.begin(); };
  EXPECT_LT(at("late.Start"), at("posted"));
}

TEST_F(LifecycleTest, AHookThrowingAnythingIsLoggedAndTheFrameGoesOn) {
  auto* go = engine.CreateGameObject("t");
  go->SetActive(false);
  auto* s = go->AddComponent<Scripted>();
  s->on["Awake"] = [](Scripted&) { throw 42; };
  s->on["Start"] = [](Scripted&) { throw "text"; };
  go->SetActive(true);
  engine.Step();
  EXPECT_TRUE(logs.Contains("Scripted.Awake on 't'"));
  EXPECT_TRUE(logs.Contains("Scripted.Start on 't'"));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "s.Update"), 1);
}

TEST_F(LifecycleTest, InstantiateUnderTheOriginalOrItsOwnChild) {
  auto* tmpl = engine.CreateGameObject("T");
  auto* inner = engine.CreateGameObject("Inner");
  inner->transform().SetParent(&tmpl->transform());
  for (engine::Transform* parent : {&tmpl->transform(), &inner->transform()}) {
    engine::GameObject* copy = engine.Instantiate(*tmpl, parent);
    EXPECT_EQ(&copy->transform().parent()->gameObject(), &parent->gameObject());
    ASSERT_EQ(copy->transform().childCount(), 1) << parent->gameObject().name();
    EXPECT_EQ(copy->transform().GetChild(0)->gameObject().name(), "Inner");
    EXPECT_EQ(copy->transform().GetChild(0)->childCount(), 0) << parent->gameObject().name();
    engine.DestroyImmediate(copy);
  }
}

TEST_F(LifecycleTest, OnlyBehavioursWithUpdateAreDispatched) {
  EXPECT_EQ(engine::HookBitsOf<engine_test::Quiet>(), 0u);
  EXPECT_EQ(engine::HookBitsOf<Recorder>(), engine::kHookUpdate | engine::kHookLateUpdate);
}

}  // namespace

namespace {

struct alignas(64) WideBehaviour : engine::Behaviour {
  float lanes[16] = {};
};

TEST_F(LifecycleTest, ARegisteredNameOrTypeCannotBeRegisteredAgain) {
  const engine::ClassInfo* first = engine.classDb().Find("Recorder");
  ASSERT_NE(first, nullptr);
  // Same name, another type; same type, another name.
  EXPECT_THROW(engine.classDb().Register<engine_test::Quiet>("Recorder"), std::logic_error);
  EXPECT_THROW(engine.classDb().Register<Recorder>("Recorder2"), std::logic_error);
  EXPECT_EQ(engine.classDb().Find("Recorder"), first);
  EXPECT_EQ(engine.classDb().Find<Recorder>(), first);
  EXPECT_EQ(engine.classDb().Find("Recorder2"), nullptr);
  EXPECT_EQ(engine.classDb().Find<engine_test::Quiet>()->name, "Quiet");
  EXPECT_EQ(first->name, "Recorder");
  auto* r = engine.CreateGameObject("x")->AddComponent("Recorder");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->classInfo(), first);
}

TEST_F(LifecycleTest, FindByTypeFindsDisabledBehavioursOnActiveObjectsBothWays) {
  auto* hidden = Make("hidden");
  hidden->gameObject().SetActive(false);
  auto* off = Make("off");
  off->SetEnabled(false);
  auto* on = Make("on");
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), off);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{off, on}));
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(true), hidden);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{hidden, off, on}));
}

TEST(ObjectStorageTest, OverAlignedComponentsAreAligned) {
  engine::Engine e(testing_support::TestOptions());
  for (int i = 0; i < 8; ++i) {
    auto* w = e.CreateGameObject("w")->AddComponent<WideBehaviour>();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(w) % 64, 0u);
  }
}

}  // namespace
