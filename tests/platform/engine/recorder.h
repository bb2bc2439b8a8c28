// Behaviours for engine tests: record every hook into a shared journal.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/events.h"

namespace engine_test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Behaviour {
 public:
  static inline Journal* journal = nullptr;
  std::string label = "r";
  int counter = 0;
  engine::Ref<engine::GameObject> other;
  std::vector<engine::Ref<engine::GameObject>> list;

  void Note(const std::string& what) const {
    if (journal) journal->push_back(label + "." + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Unfocus"); }

  void Tick() {
    ++counter;
    Note("Tick");
  }
  void Add(int n) {
    counter += n;
    Note("Add" + std::to_string(n));
  }
  void Say(std::string s) { Note("Say:" + s); }
  void Poke() {
    other->SetName("poked");
    Note("Poked");
  }

  engine::Routine Waits() {
    Note("W0");
    co_await engine::WaitForSeconds{1.0f};
    Note("W1");
    co_await engine::WaitForSecondsRealtime{1.0f};
    Note("W2");
  }

  static void Bind(engine::ClassBuilder<Recorder>& c) {
    c.field("label", &Recorder::label);
    c.field("counter", &Recorder::counter);
    c.field("other", &Recorder::other);
    c.field("list", &Recorder::list);
    c.op("Tick", &Recorder::Tick);
    c.op("Tick", &Recorder::Add);
    c.op("Say", &Recorder::Say);
    c.op("Poke", &Recorder::Poke);
    c.routine("Waits", &Recorder::Waits);
  }
};

// A behaviour with no Update: must not be in the update list.
class Quiet : public engine::Behaviour {
 public:
  engine::BindableEvent onPoke;
  void Fire() { onPoke.Invoke(); }
  static void Bind(engine::ClassBuilder<Quiet>& c) {
    c.field("onPoke", &Quiet::onPoke);
    c.op("Fire", &Quiet::Fire);
  }
};

// A behaviour whose hooks run actions chosen by the test. Every hook is noted
// in the journal first. Actions come from the instance (`on`, keyed by hook)
// or, for objects built from scene files, from `scripts` keyed "label.hook".
class Scripted : public engine::Behaviour {
 public:
  using Action = std::function<void(Scripted&)>;
  static inline std::map<std::string, Action>* scripts = nullptr;
  std::string label = "s";
  std::map<std::string, Action> on;

  void Awake() override { Run("Awake"); }
  void OnEnable() override { Run("OnEnable"); }
  void Start() override { Run("Start"); }
  void Update() override { Run("Update"); }
  void LateUpdate() override { Run("LateUpdate"); }
  void OnDisable() override { Run("OnDisable"); }
  void OnDestroy() override { Run("OnDestroy"); }
  void Tick() { Run("Tick"); }

  void Note(const std::string& what) const {
    if (Recorder::journal) Recorder::journal->push_back(label + "." + what);
  }
  // Runs a child that ticks once a frame for a long time.
  engine::Routine Nested() {
    co_await Ticking();
    Note("NestedEnd");
  }
  engine::Routine Ticking() {
    for (int i = 0; i < 1000; ++i) {
      Note("tick");
      co_await engine::NextFrame{};
    }
  }

  static void Bind(engine::ClassBuilder<Scripted>& c) {
    c.field("label", &Scripted::label);
    c.op("Tick", &Scripted::Tick);
    c.routine("Nested", &Scripted::Nested);
  }

 private:
  void Run(const std::string& hook) {
    Note(hook);
    Action action;
    if (auto it = on.find(hook); it != on.end())
      action = it->second;
    else if (scripts)
      if (auto st = scripts->find(label + "." + hook); st != scripts->end()) action = st->second;
    if (action) action(*this);  // a copy: the action may destroy this behaviour
  }
};

inline void RegisterTestTypes(engine::ClassDb& db) {
  db.Register<Recorder, engine::Behaviour>("Recorder");
  db.Register<Quiet, engine::Behaviour>("Quiet");
  db.Register<Scripted, engine::Behaviour>("Scripted");
}

}  // namespace engine_test
