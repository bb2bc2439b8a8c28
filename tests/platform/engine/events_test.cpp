#include "platform/engine/events.h"
#include "recorder.h"
#include "tests/support/engine_fixture.h"

namespace {

class Listener : public engine::Behaviour {
 public:
  std::vector<std::string>* out = nullptr;
  std::string name_;
  void OnDone() { out->push_back(name_); }
  void OnOther() { out->push_back(name_ + "-other"); }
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

}  // namespace
