// Destruction from inside callbacks: the engine must finish the callback that
// destroyed something, run every OnDisable/OnDestroy once, and leave no
// dangling object behind.
#include <functional>

#include "recorder.h"
#include "tests/support/engine_fixture.h"

using engine_test::Journal;
using engine_test::Recorder;
using engine_test::Scripted;

namespace {

Scripted* Script(engine::GameObject* go, const std::string& label) {
  auto* s = go->AddComponent<Scripted>();
  s->label = label;
  return s;
}

class DestroyTest : public testing_support::EngineTest {
 protected:
  DestroyTest() {
    engine_test::RegisterTestTypes(engine.classDb());
    Recorder::journal = &journal;
  }
  ~DestroyTest() override { Recorder::journal = nullptr; }

  // The journal entries of one label, without the label.
  Journal Of(const std::string& label) const {
    Journal out;
    for (const auto& j : journal)
      if (j.rfind(label + ".", 0) == 0) out.push_back(j.substr(label.size() + 1));
    return out;
  }
  Journal journal;
};

// Destroys the routine's object at once, then carries on to its next wait.
engine::Routine DestroyOwnObjectThenNote(Scripted& s) {
  co_await engine::NextFrame{};
  s.engine().DestroyImmediate(&s.gameObject());
  s.Note("after");
  co_await engine::NextFrame{};
  s.Note("never");
}

TEST_F(DestroyTest, DestroyingItsOwnObjectAtOnceInsideAnyCallback) {
  struct Case {
    const char* hook;  // where the object destroys itself
    Journal expected;
  };
  const Case cases[] = {
      {"Awake", {"Awake", "OnDestroy"}},
      {"OnEnable", {"Awake", "OnEnable", "OnDisable", "OnDestroy"}},
      {"Start", {"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}},
      {"Update", {"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}},
      {"LateUpdate", {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}},
      {"Tick", {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "Tick", "OnDisable", "OnDestroy"}},
      {"routine", {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "OnDisable", "OnDestroy", "after"}},
  };
  auto destroySelf = [](Scripted& s) { s.engine().DestroyImmediate(&s.gameObject()); };
  for (const Case& c : cases) {
    journal.clear();
    logs.Clear();
    auto* bystander = engine.CreateGameObject("b")->AddComponent<Recorder>();
    bystander->label = "b";
    auto* go = engine.CreateGameObject("a");
    go->SetActive(false);
    Scripted* s = Script(go, "a");
    const std::string hook = c.hook;
    if (hook == "Tick") {
      s->on["Start"] = [](Scripted& self) { self.Invoke("Tick", 0); };
      s->on["Tick"] = destroySelf;
    } else if (hook == "routine") {
      s->on["Start"] = [](Scripted& self) { self.StartCoroutine(DestroyOwnObjectThenNote(self)); };
    } else {
      s->on[hook] = destroySelf;
    }
    engine::Ref<engine::GameObject> ref(go);
    engine::Ref<Scripted> compRef(s);
    go->SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(Of("a"), c.expected) << c.hook;
    EXPECT_FALSE(ref) << c.hook;
    EXPECT_FALSE(compRef) << c.hook;
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Update"), 3) << c.hook;
    EXPECT_TRUE(logs.Errors().empty()) << c.hook << ": " << logs.Errors()[0];
    EXPECT_EQ(engine.runningRoutines(), 0u) << c.hook;
    engine.DestroyImmediate(&bystander->gameObject());
  }
}

TEST_F(DestroyTest, CallbacksThatChangeTheHierarchyBeingDestroyed) {
  struct World {
    engine::GameObject* parent;
    engine::GameObject* child;
    Scripted* p;
    Scripted* c;
    engine::Ref<engine::GameObject> extra;  // an object the case expects gone too
  };
  struct Case {
    const char* name;
    std::function<void(engine::Engine&, World&)> setUp;  // ends by destroying something
    Journal expected;
  };
  const Case cases[] = {
      {"parent's OnDestroy destroys its child at once",
       [](engine::Engine& e, World& w) {
         w.p->on["OnDestroy"] = [&w](Scripted& s) { s.engine().DestroyImmediate(w.child); };
         e.Destroy(w.parent);
       },
       {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
      {"parent and child destroyed in one frame",
       [](engine::Engine& e, World& w) {
         e.Destroy(w.child);
         e.Destroy(w.parent);
       },
       {"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}},
      {"OnDestroy moves the child out of the dying parent",
       [](engine::Engine& e, World& w) {
         w.p->on["OnDestroy"] = [&w](Scripted&) { w.child->transform().SetParent(nullptr); };
         e.Destroy(w.parent);
       },
       {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
      {"OnDestroy spawns a copy under the dying parent",
       [](engine::Engine& e, World& w) {
         auto* tmpl = e.CreateGameObject("Spark");
         w.p->on["OnDestroy"] = [&w, tmpl](Scripted& s) {
           w.extra = s.engine().Instantiate(*tmpl, &w.parent->transform());
         };
         e.Destroy(w.parent);
       },
       {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
      {"OnDisable destroys an earlier component at once",
       [](engine::Engine& e, World& w) {
         Scripted* q = Script(w.parent, "q");
         Script(w.parent, "z");
         q->on["OnDisable"] = [&w](Scripted& s) { s.engine().DestroyImmediate(w.p); };
         e.Destroy(w.parent);
       },
       {"p.OnDisable", "q.OnDisable", "p.OnDestroy", "z.OnDisable", "c.OnDisable", "q.OnDestroy", "z.OnDestroy",
        "c.OnDestroy"}},
  };
  for (const Case& c : cases) {
    World w;
    w.parent = engine.CreateGameObject("P");
    w.child = engine.CreateGameObject("C");
    w.child->transform().SetParent(&w.parent->transform());
    w.p = Script(w.parent, "p");
    w.c = Script(w.child, "c");
    engine.Step();
    journal.clear();
    logs.Clear();
    engine::Ref<engine::GameObject> parentRef(w.parent), childRef(w.child);
    c.setUp(engine, w);
    engine.RunFrames(2);
    Journal hooks;
    for (const auto& j : journal)
      if (j.find(".OnDisable") != std::string::npos || j.find(".OnDestroy") != std::string::npos) hooks.push_back(j);
    EXPECT_EQ(hooks, c.expected) << c.name;
    EXPECT_FALSE(parentRef) << c.name;
    EXPECT_FALSE(childRef) << c.name;
    EXPECT_FALSE(w.extra) << c.name;
    int objects = 0;
    engine.ForEachObject([&](engine::GameObject& o) { objects += o.name() != "Spark"; });
    EXPECT_EQ(objects, 0) << c.name;
    if (std::string(c.name) == "OnDestroy moves the child out of the dying parent") {
      EXPECT_TRUE(logs.Contains("being destroyed")) << c.name;
    }
    engine.ForEachObject([&](engine::GameObject& o) { engine.Destroy(&o); });
    engine.Step();
  }
}

TEST_F(DestroyTest, ReferencesToDestroyedObjectsStayGoneWhenTheirPlacesAreReused) {
  // Destroyed objects leave their storage and liveness cells to the objects
  // made after them: old references must not come back to life through them.
  struct Held {
    engine::Ref<engine::GameObject> object;
    engine::Ref<Scripted> script;
    bool destroyed = false;
  };
  std::vector<Held> held;
  const auto make = [&](int count) {
    for (int i = 0; i < count; ++i) {
      engine::GameObject* o = engine.CreateGameObject("O" + std::to_string(held.size()));
      held.push_back({o, Script(o, "s")});
    }
  };
  const auto check = [&](const char* when) {
    int alive = 0;
    for (const Held& h : held) {
      EXPECT_EQ(static_cast<bool>(h.object), !h.destroyed) << when;
      EXPECT_EQ(static_cast<bool>(h.script), !h.destroyed) << when;
      if (h.destroyed) {
        EXPECT_EQ(h.object.get(), nullptr) << when;
      }
      alive += !h.destroyed;
    }
    int objects = 0;
    engine.ForEachObject([&](engine::GameObject&) { ++objects; });
    EXPECT_EQ(objects, alive) << when;
  };
  make(30);
  engine.Step();
  // Two in three go, in an order unlike their creation, half at the frame's
  // end and half at once; a destroyed object's script goes with it.
  for (int i = 29; i >= 0; --i) {
    if (i % 3 == 0) continue;
    if (i % 2) {
      engine.Destroy(held[i].object.get());
    } else {
      engine.DestroyImmediate(held[i].object.get());
      held[i].destroyed = true;
    }
  }
  check("destroyed at once, memory not yet released");
  engine.Step();
  for (int i = 0; i < 30; ++i) held[i].destroyed = i % 3 != 0;
  check("destroyed at the frame's end, memory released");
  make(40);  // reuses what the destroyed objects left
  engine.Step();
  check("new objects made");
  for (Held& h : held) {
    if (!h.destroyed && h.script) engine.DestroyImmediate(h.script.get());
    h.script = nullptr;
  }
  for (const Held& h : held) EXPECT_EQ(static_cast<bool>(h.object), !h.destroyed);
  for (Held& h : held) {
    if (h.object) engine.Destroy(h.object.get());
    h.destroyed = true;
  }
  engine.Step();
  check("all destroyed");
}

}  // namespace
