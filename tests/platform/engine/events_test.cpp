#include <fstream>

#include "platform/engine/events.h"
#include "recorder.h"
#include "tests/support/engine_fixture.h"

namespace {

class Listener : public engine::Behaviour {
 public:
  std::vector<std::string>* out = nullptr;
  std::string name_;
  engine::Ref<engine::GameObject> unset;
  void OnDone() { out->push_back(name_); }
  void OnOther() { out->push_back(name_ + "-other"); }
  void OnBroken() { unset->SetName("never"); }
};

class EventsTest : public testing_support::EngineTest {
 protected:
  Listener* Make(const std::string& n) {
    auto* l = engine.CreateGameObject(n)->AddComponent<Listener>();
    l->out = &calls;
    l->name_ = n;
    return l;
  }
  engine::Event<> event;
  std::vector<std::string> calls;
};

TEST_F(EventsTest, AddRemoveRaiseInOrder) {
  auto* a = Make("a");
  auto* b = Make("b");
  event.Raise();  // nobody: nothing happens
  event.Add(a, &Listener::OnDone);
  event.Add(b, &Listener::OnDone);
  event.Add(a, &Listener::OnDone);  // twice: called twice
  event.Add(a, &Listener::OnOther);
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "a-other"}));
  calls.clear();
  event.Remove(a, &Listener::OnDone);   // one occurrence
  event.Remove(b, &Listener::OnOther);  // absent: no-op
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "a-other"}));
  event.Clear();
  calls.clear();
  event.Raise();
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventsTest, DestroyedSubscribersAreSkipped) {
  auto* a = Make("a");
  auto* b = Make("b");
  event.Add(a, &Listener::OnDone);
  event.Add(b, &Listener::OnDone);
  engine.DestroyImmediate(&a->gameObject());
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

struct Reentrant {
  engine::Event<int>* ev;
  std::vector<int>* seen;
  void Handle(int v) {
    seen->push_back(v);
    ev->Add(this, &Reentrant::Handle);  // takes effect from the next raise
  }
};

TEST_F(EventsTest, RaiseWorksOnASnapshot) {
  engine::Event<int> ev;
  std::vector<int> seen;
  Reentrant r{&ev, &seen};
  ev.Add(&r, &Reentrant::Handle);
  ev.Raise(1);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  ev.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
}

TEST_F(EventsTest, AThrowingHandlerIsLoggedAndTheLaterOnesStillRun) {
  auto* a = Make("a");
  auto* b = Make("b");
  event.Add(a, &Listener::OnBroken);
  event.Add(b, &Listener::OnDone);
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  ASSERT_EQ(logs.Errors().size(), 1u);
  EXPECT_NE(logs.Errors()[0].find("on 'a'"), std::string::npos) << logs.Errors()[0];
  EXPECT_NE(logs.Errors()[0].find("not set"), std::string::npos) << logs.Errors()[0];

  // Raised from the main-thread queue: the same.
  calls.clear();
  engine.Post([this] { event.Raise(); });
  engine.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  EXPECT_EQ(logs.Errors().size(), 2u);
}

TEST_F(EventsTest, AThrowingListenerIsLoggedAndTheLaterOnesStillRun) {
  engine_test::RegisterTestTypes(engine.classDb());
  auto* a = Make("a");
  auto* button = engine.CreateGameObject("button")->AddComponent<engine_test::Quiet>();
  button->onPoke.AddListener([a] { a->OnBroken(); });
  button->onPoke.AddListener([this] { calls.push_back("second"); });
  button->onPoke.AddListener([a] { a->OnBroken(); });
  EXPECT_TRUE(engine.CallOperation(*button, "Fire"));
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
  // Logged once, by the guard of the callback that raised the event.
  ASSERT_EQ(logs.Errors().size(), 1u);
  EXPECT_NE(logs.Errors()[0].find("Quiet.Fire on 'button': event listener: the reference is not set"),
            std::string::npos)
      << logs.Errors()[0];
}

// An event that outlives the scenes subscribing to it, like one on a
// singleton kept across loads: each load adds handlers that the unload leaves
// dead. The list stays bounded whether or not the event is raised between
// loads, and the live handlers still fire in the order they were added.
TEST_F(EventsTest, HandlersOfUnloadedScenesAreDropped) {
  testing_support::TempDir dir;
  auto write = [&](const std::string& name, const std::string& text) {
    std::filesystem::create_directories((dir.path() / name).parent_path());
    std::ofstream(dir.path() / name) << text;
  };
  write("build.json", R"({"scenes": ["Sub", "Empty"]})");
  write("scenes/Sub.json", R"({"objects": [
    {"name": "X", "components": [{"type": "Scripted", "fields": {"label": "x"}}]},
    {"name": "Y", "components": [{"type": "Scripted", "fields": {"label": "y"}}]}]})");
  write("scenes/Empty.json", R"({"objects": []})");
  engine::Engine eng(testing_support::TestOptions(dir.path()));
  engine_test::RegisterTestTypes(eng.classDb());
  ASSERT_EQ(eng.LoadBuildList(), "");

  static engine::Event<> kept;  // static, as the game's singletons' events are
  kept.Clear();
  struct Plain {
    std::vector<std::string>* out;
    void Fire() { out->push_back("plain"); }
  } plain{&calls};
  kept.Add(&plain, &Plain::Fire);  // not an engine object: never dropped
  std::map<std::string, engine_test::Scripted::Action> scripts;
  auto subscribe = [](engine_test::Scripted& s) { kept.Add(&s, &engine_test::Scripted::Tick); };
  scripts["x.Awake"] = subscribe;
  scripts["y.Awake"] = subscribe;
  engine_test::Scripted::scripts = &scripts;
  engine_test::Journal journal;
  engine_test::Recorder::journal = &journal;

  for (int load = 0; load < 200; ++load) {
    ASSERT_EQ(eng.LoadSceneNow(load % 3 == 2 ? "Empty" : "Sub"), "");
    eng.Step();
    if (load % 2 == 0) continue;  // some loads are never followed by a raise
    journal.clear();
    calls.clear();
    kept.Raise();
    std::vector<std::string> ticks;
    for (const auto& j : journal)
      if (j.ends_with(".Tick")) ticks.push_back(j);
    EXPECT_EQ(calls, std::vector<std::string>{"plain"});
    EXPECT_EQ(ticks, (load % 3 == 2 ? std::vector<std::string>{} : std::vector<std::string>{"x.Tick", "y.Tick"}))
        << "load " << load;
    EXPECT_LE(kept.Count(), 3u) << "load " << load;
  }
  EXPECT_LE(kept.Count(), 40u);
  engine_test::Scripted::scripts = nullptr;
  engine_test::Recorder::journal = nullptr;
  kept.Clear();
}

}  // namespace
