// Behaviours for engine tests: record every hook into a shared journal.
#pragma once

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

  void Tick() { ++counter; Note("Tick"); }
  void Add(int n) { counter += n; Note("Add" + std::to_string(n)); }
  void Say(std::string s) { Note("Say:" + s); }
  void Poke() { other->SetName("poked"); Note("Poked"); }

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

inline void RegisterTestTypes(engine::ClassDb& db) {
  db.Register<Recorder, engine::Behaviour>("Recorder");
  db.Register<Quiet, engine::Behaviour>("Quiet");
}

}  // namespace engine_test
