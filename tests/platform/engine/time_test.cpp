#include <functional>

#include "recorder.h"
#include "tests/support/engine_fixture.h"

using engine_test::Journal;
using engine_test::Recorder;
using engine_test::Scripted;

namespace {

class TimeTest : public testing_support::EngineTest {
 protected:
  TimeTest() {
    engine_test::RegisterTestTypes(engine.classDb());
    Recorder::journal = &journal;
    rec = engine.CreateGameObject("a")->AddComponent<Recorder>();
    rec->label = "a";
    journal.clear();
  }
  ~TimeTest() override { Recorder::journal = nullptr; }
  int Count(const std::string& what) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), what));
  }
  Journal journal;
  Recorder* rec;
};

TEST_F(TimeTest, TimeScaleZeroHoldsGameWaitsAndInvokesWhileRealWaitsRunOn) {
  rec->Invoke("Tick", 0.5f);
  rec->StartCoroutine("Waits");  // W0, then 1 s game, then 1 s real
  engine.RunGameTime(1.1);
  EXPECT_EQ(Count("a.Tick"), 1);
  EXPECT_EQ(Count("a.W1"), 1);
  engine.time().timeScale = 0;
  rec->Invoke("Tick", 0.1f);
  engine.RunFor(1.2);
  EXPECT_EQ(Count("a.W2"), 1);    // real-time wait ran on
  EXPECT_EQ(Count("a.Tick"), 1);  // the delayed call stands still
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.0f);
  engine.time().timeScale = 1;
  engine.RunGameTime(0.2);
  EXPECT_EQ(Count("a.Tick"), 2);
}

// A system that brings the app back in its BeginFrame after some frames, as
// an ad closing does.
class ReturnAfter final : public engine::System {
 public:
  explicit ReturnAfter(int frames) : frames_(frames) {}
  void BeginFrame(engine::Engine& e) override {
    if (e.applicationInBackground() && --frames_ == 0) e.SetApplicationInBackground(false);
  }

 private:
  int frames_;
};

TEST_F(TimeTest, TheBackgroundHoldsGameTimeAndEveryCallbackUntilTheAppIsBack) {
  rec->Invoke("Tick", 0.5f);
  rec->StartCoroutine("Waits");  // W0, then 1 s game, then 1 s real
  engine.RunGameTime(1.1);
  ASSERT_EQ(Count("a.W1"), 1);
  engine.AddSystem(std::make_unique<ReturnAfter>(181));  // the frame that goes away counts too
  engine.Post([this] { journal.push_back("queued before"); });
  engine.Post([this] { engine.SetApplicationInBackground(true); });
  engine.Post([this] { journal.push_back("queued after"); });
  journal.clear();
  const double gameBefore = engine.time().time, realBefore = engine.time().realtimeSinceStartup;
  engine.Step();
  rec->Invoke("Tick", 0.1f);
  engine.Post([this] { journal.push_back("posted meanwhile"); });
  engine.RunFrames(179);
  EXPECT_TRUE(engine.applicationInBackground());
  EXPECT_EQ(journal, Journal{"queued before"}) << "no update, no callback, no routine in the background";
  EXPECT_DOUBLE_EQ(engine.time().time, gameBefore) << "game time stands still";
  EXPECT_NEAR(engine.time().realtimeSinceStartup - realBefore, 3.0, 1e-6) << "real time goes on";

  journal.clear();
  engine.Step();  // back during BeginFrame: the rest of the frame runs
  EXPECT_FALSE(engine.applicationInBackground());
  ASSERT_GE(journal.size(), 3u);
  EXPECT_EQ(journal[0], "queued after");
  EXPECT_EQ(journal[1], "posted meanwhile");
  EXPECT_EQ(journal[2], "a.Update");
  EXPECT_EQ(Count("a.W2"), 1) << "the real-time wait that came due ends on the first frame back";
  EXPECT_EQ(Count("a.Tick"), 0) << "game time lost nothing: the delayed call is still 0.1 s away";
  engine.RunGameTime(0.11);
  EXPECT_EQ(Count("a.Tick"), 1);
}

TEST_F(TimeTest, GameWaitEndsOnFirstFrameAfterItsTime) {
  struct Case {
    float scale;
    double expectedReal;
  };
  for (const Case c : {Case{1.0f, 1.0}, Case{0.5f, 2.0}, Case{2.0f, 0.5}}) {
    journal.clear();
    engine.time().timeScale = c.scale;
    engine.Step();  // scale takes effect from this frame
    const double start = engine.time().realtimeSinceStartup;
    rec->StartCoroutine("Waits");
    while (Count("a.W1") == 0) engine.Step();
    EXPECT_NEAR(engine.time().realtimeSinceStartup - start, c.expectedReal, 1.5 / 60) << "scale " << c.scale;
    rec->StopAllCoroutines();
  }
}

engine::Routine PacedWaits(engine::Deadline::Clock clock, int waits, double seconds, double* endedAt,
                           const engine::Time* time) {
  engine::Deadline pace{clock};
  for (int i = 0; i < waits; ++i) co_await pace.After(seconds);
  *endedAt = time->realtimeSinceStartup;
}

// 0.06 s is 3.6 frames at 60 a second: each wait on its own would last 4.
TEST_F(TimeTest, WaitsAgainstARunningDeadlineDoNotAddUpTheirRounding) {
  struct Case {
    engine::Deadline::Clock clock;
    float scale;
    int waits;
    double seconds, expectedReal;
  };
  const Case cases[] = {{engine::Deadline::Clock::Real, 1, 100, 0.06, 6.0},
                        {engine::Deadline::Clock::Real, 0, 70, 0.13, 9.1},
                        {engine::Deadline::Clock::Game, 1, 70, 0.1, 7.0},
                        {engine::Deadline::Clock::Game, 0.5f, 16, 0.13, 4.16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.waits) + " x " + std::to_string(c.seconds) + " at scale " + std::to_string(c.scale));
    engine.time().timeScale = c.scale;
    engine.Step();
    const double start = engine.time().realtimeSinceStartup;
    double endedAt = -1;
    rec->StartCoroutine(PacedWaits(c.clock, c.waits, c.seconds, &endedAt, &engine.time()));
    while (endedAt < 0 && engine.time().realtimeSinceStartup < start + 30) engine.Step();
    EXPECT_NEAR(endedAt - start, c.expectedReal, 1.0 / 60 + 1e-9);
  }
}

TEST_F(TimeTest, RepeatedAndCancelledCalls) {
  rec->InvokeRepeating("Tick", 0.0f, 0.25f);
  EXPECT_TRUE(rec->IsInvoking("Tick"));
  engine.Step();
  EXPECT_EQ(Count("a.Tick"), 1);  // a delay of 0: the next frame
  engine.RunGameTime(1.0);
  EXPECT_EQ(Count("a.Tick"), 5);
  rec->CancelInvoke("Tick");
  EXPECT_FALSE(rec->IsInvoking("Tick"));
  engine.RunGameTime(1.0);
  EXPECT_EQ(Count("a.Tick"), 5);
}

TEST_F(TimeTest, ZeroDelayInvokeFromInsideAFrameWaitsForTheNextFrame) {
  auto schedule = [this]() -> engine::Routine {
    co_await engine::NextFrame{};
    rec->Invoke("Tick", 0.0f);
  };
  rec->StartCoroutine(schedule());
  engine.Step();  // the routine schedules in this frame's routine phase
  EXPECT_EQ(Count("a.Tick"), 0);
  engine.Step();
  EXPECT_EQ(Count("a.Tick"), 1);
}

TEST_F(TimeTest, InvokesSurviveDisableAndDeactivationButEndOnDestroy) {
  rec->Invoke("Tick", 0.5f);
  rec->SetEnabled(false);
  rec->gameObject().SetActive(false);
  engine.RunGameTime(0.6);
  EXPECT_EQ(Count("a.Tick"), 1);
  rec->Invoke("Tick", 0.5f);
  engine.Destroy(&rec->gameObject());
  engine.RunGameTime(1);
  EXPECT_EQ(Count("a.Tick"), 1);
  EXPECT_EQ(engine.pendingInvokes(), 0u);
}

TEST_F(TimeTest, UnknownInvokeIsLoggedNotCrashed) {
  rec->Invoke("Nope", 0.1f);
  EXPECT_TRUE(logs.Contains("Recorder.Nope couldn't be called"));
}

TEST_F(TimeTest, RoutinesStopWithTheirObjectAndByName) {
  rec->StartCoroutine("Waits");
  engine.Destroy(&rec->gameObject());
  engine.RunGameTime(3);
  EXPECT_EQ(Count("a.W1"), 0);
  EXPECT_EQ(engine.runningRoutines(), 0u);

  auto* other = engine.CreateGameObject("b")->AddComponent<Recorder>();
  other->label = "b";
  other->StartCoroutine("Waits");
  other->StartCoroutine("Waits");
  other->StopCoroutine("Waits");
  engine.RunGameTime(3);
  EXPECT_EQ(Count("b.W0"), 2);
  EXPECT_EQ(Count("b.W1"), 0);
}

TEST_F(TimeTest, DestroyingOneBehaviourEndsItsTimersAndLeavesTheOthers) {
  // Timers of several behaviours interleave in the schedulers' tables, and
  // the places a destroyed one frees are taken by timers started after it.
  std::vector<Recorder*> recs{rec};
  for (const char* label : {"b", "c"}) {
    recs.push_back(engine.CreateGameObject(label)->AddComponent<Recorder>());
    recs.back()->label = label;
  }
  int firstOfA = 0;
  for (int round = 0; round < 2; ++round)
    for (Recorder* r : recs) {
      const int id = r->StartCoroutine("Waits");
      if (r == rec && round == 0) firstOfA = id;
      r->Invoke("Tick", 0.5f + round);
    }
  engine.Destroy(&recs[1]->gameObject());
  engine.Step();
  auto* d = engine.CreateGameObject("d")->AddComponent<Recorder>();
  d->label = "d";
  d->StartCoroutine("Waits");
  d->Invoke("Tick", 0.5f);
  EXPECT_EQ(engine.runningRoutines(), 5u);
  EXPECT_EQ(engine.pendingInvokes(), 5u);
  EXPECT_TRUE(recs[0]->IsInvoking("Tick"));
  recs[0]->StopCoroutine(firstOfA);  // one of its timers ends before it goes
  engine.Destroy(&recs[0]->gameObject());
  engine.RunGameTime(3);
  for (const char* label : {"a", "b"}) {
    EXPECT_EQ(Count(std::string(label) + ".Tick"), 0) << label;
    EXPECT_EQ(Count(std::string(label) + ".W1"), 0) << label;
  }
  EXPECT_EQ(Count("c.Tick"), 2);
  EXPECT_EQ(Count("c.W1"), 2);
  EXPECT_EQ(Count("d.Tick"), 1);
  EXPECT_EQ(Count("d.W1"), 1);
}

TEST_F(TimeTest, NestedRoutineAndNextFrame) {
  int frames = 0;
  auto child = [&]() -> engine::Routine {
    co_await engine::NextFrame{};
    ++frames;
    co_await engine::NextFrame{};
    ++frames;
  };
  bool after = false;
  auto parent = [&]() -> engine::Routine {
    co_await child();
    after = true;
  };
  rec->StartCoroutine(parent());
  engine.Step();
  EXPECT_EQ(frames, 1);
  EXPECT_FALSE(after);
  engine.Step();
  EXPECT_EQ(frames, 2);
  EXPECT_TRUE(after);  // the parent goes on in the frame its child ends
}

// Routines nested three deep whose slots are ones freed by earlier routines:
// each goes on when the one it awaits ends, and stopping the outermost ends
// the others with it.
TEST_F(TimeTest, NestedRoutinesInReusedSlots) {
  auto wait = []() -> engine::Routine { co_await engine::WaitForSeconds{100}; };
  std::vector<int> started;
  for (int i = 0; i < 4; ++i) started.push_back(rec->StartCoroutine(wait()));
  rec->StopCoroutine(started[1]);
  rec->StopCoroutine(started[2]);
  std::vector<std::string> order;
  auto grandchild = [&]() -> engine::Routine {
    order.push_back("grandchild");
    co_await engine::NextFrame{};
    order.push_back("grandchild done");
  };
  auto child = [&]() -> engine::Routine {
    co_await grandchild();
    order.push_back("child");
    co_await engine::NextFrame{};
    co_await grandchild();
    order.push_back("child done");
  };
  auto parent = [&]() -> engine::Routine {
    co_await child();
    order.push_back("parent done");
  };
  rec->StartCoroutine(parent());
  EXPECT_EQ(engine.runningRoutines(), 5u);  // two waits, parent, child, grandchild
  engine.RunFrames(4);
  EXPECT_EQ(order, (std::vector<std::string>{"grandchild", "grandchild done", "child", "grandchild", "grandchild done",
                                             "child done", "parent done"}));
  EXPECT_EQ(engine.runningRoutines(), 2u);

  order.clear();
  const int outer = rec->StartCoroutine(parent());
  EXPECT_EQ(engine.runningRoutines(), 5u);
  rec->StopCoroutine(outer);
  EXPECT_EQ(engine.runningRoutines(), 2u);
  engine.RunFrames(3);
  EXPECT_EQ(order, std::vector<std::string>{"grandchild"});
}

TEST_F(TimeTest, StoppingARoutineByNameEndsItsChildToo) {
  auto* s = engine.CreateGameObject("s")->AddComponent<Scripted>();
  s->StartCoroutine("Nested");
  engine.RunFrames(2);
  EXPECT_EQ(engine.runningRoutines(), 2u);
  s->StopCoroutine("Nested");
  EXPECT_EQ(engine.runningRoutines(), 0u);
  journal.clear();
  engine.RunFrames(3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "s.tick"), 0);
}

TEST_F(TimeTest, AWaitUntilConditionThatThrowsOrStopsItsRoutine) {
  struct Case {
    const char* name;
    std::function<bool()> condition;
    const char* logged;  // expected error text, or empty
  };
  engine::Ref<engine::GameObject> dead(engine.CreateGameObject("gone"));
  engine.DestroyImmediate(dead.get());
  const Case cases[] = {
      {"reads a destroyed object", [dead] { return dead->activeSelf(); }, "destroyed"},
      {"stops its own routine",
       [this] {
         rec->StopAllCoroutines();
         return true;
       },
       ""},
      {"throws something else", []() -> bool { throw 7; }, "Recorder routine"},
  };
  for (const Case& c : cases) {
    logs.Clear();
    journal.clear();
    bool resumed = false;
    auto waiter = [&]() -> engine::Routine {
      co_await engine::WaitUntil{c.condition};
      resumed = true;
    };
    rec->StartCoroutine(waiter());
    engine.RunFrames(3);
    EXPECT_FALSE(resumed) << c.name;
    EXPECT_EQ(engine.runningRoutines(), 0u) << c.name;
    EXPECT_EQ(Count("a.Update"), 3) << c.name;
    if (*c.logged)
      EXPECT_TRUE(logs.Contains(c.logged)) << c.name;
    else
      EXPECT_TRUE(logs.Errors().empty()) << c.name;
  }
}

TEST_F(TimeTest, NoDelayedCallFiresWhilePausedEvenWithZeroDelay) {
  struct Case {
    const char* name;
    float delay, rate;
  };
  for (const Case c : {Case{"invoke", 0, -1}, Case{"repeating", 0, 0.5f}}) {
    journal.clear();
    engine.time().timeScale = 0;
    engine.Step();
    if (c.rate > 0)
      rec->InvokeRepeating("Tick", c.delay, c.rate);
    else
      rec->Invoke("Tick", c.delay);
    engine.RunFor(1);
    EXPECT_EQ(Count("a.Tick"), 0) << c.name;
    engine.time().timeScale = 1;
    engine.Step();
    EXPECT_EQ(Count("a.Tick"), 1) << c.name;
    rec->CancelInvoke();
  }
}

TEST_F(TimeTest, ADelayedCallMadeInsideOnDestroyDiesWithTheBehaviour) {
  auto* s = engine.CreateGameObject("s")->AddComponent<Scripted>();
  s->on["OnDestroy"] = [](Scripted& self) { self.Invoke("Tick", 0.5f); };
  engine.Destroy(&s->gameObject());
  engine.Step();
  EXPECT_EQ(engine.pendingInvokes(), 0u);
  auto* next = engine.CreateGameObject("n")->AddComponent<Scripted>();
  EXPECT_FALSE(next->IsInvoking("Tick"));
  engine.RunGameTime(1);
  EXPECT_EQ(Count("s.Tick"), 0);
}

TEST_F(TimeTest, SeededRandomGivesTheSameNumbersOnEveryPlatform) {
  // Fixed by mt19937_64's standard output and our own range mapping.
  engine::Random r(42);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(r.Range(0, 18));
  EXPECT_EQ(ints, (std::vector<int>{12, 14, 4, 6, 5, 14}));
  EXPECT_NEAR(engine::Random(42).Range(0.0f, 1.0f), 0.755156f, 1e-6);
  engine::Random f(7);
  for (int i = 0; i < 1000; ++i) {
    const float x = f.Range(75.0f, 99.0f);
    EXPECT_GE(x, 75.0f);
    EXPECT_LE(x, 99.0f);
  }
  EXPECT_EQ(engine::Random(1).Range(5, 5), 5);
  EXPECT_EQ(engine::Random(1).Range(-3, -2), -3);
}

TEST_F(TimeTest, SeededRandomIsReproducible) {
  engine::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 18);
    EXPECT_EQ(x, b.Range(0, 18));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 18);
  }
}

}  // namespace

namespace {

// A system that adds another system from inside each phase, as a service
// created on first use does (the audio pump, for one).
class SpawningSystem : public engine::System {
 public:
  void BeginFrame(engine::Engine& e) override { Spawn(e); }
  void FixedStep(engine::Engine& e, float) override { Spawn(e); }
  void Draw(engine::Engine& e) override { Spawn(e); }
  int spawned = 0;

 private:
  void Spawn(engine::Engine& e) {
    if (spawned++ < 40) e.AddSystem(std::make_unique<engine::System>());
  }
};

TEST_F(TimeTest, ASystemAddedDuringAPhaseIsSafeAndRunsFromThen) {
  auto* s = engine.AddSystem(std::make_unique<SpawningSystem>());
  engine.RunFrames(20);
  EXPECT_GE(s->spawned, 40);
}

}  // namespace
