// Destruction from inside callbacks: the engine must finish the callback that
// destroyed something, run every OnDisable/OnDestroy once, and leave no
// dangling object behind.
#include <functional>
#include <sstream>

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

// A parent's children as a hook sees them: names by iteration and the count,
// then, when asked, names by index, each checked against its sibling index.
std::string Seen(const engine::Transform& parent, bool byIndex) {
  std::string out;
  for (const engine::Transform* c : parent.children()) out += c->gameObject().name();
  out += "/" + std::to_string(parent.childCount());
  if (!byIndex) return out;
  out += "/";
  for (int i = 0; i < parent.childCount(); ++i) {
    const engine::Transform* c = parent.GetChild(i);
    out += c->GetSiblingIndex() == i ? c->gameObject().name() : "?";
  }
  return out + (parent.GetChild(parent.childCount()) ? "+" : "");
}

std::string Shown(const std::string& names, bool byIndex) {
  std::string out = names + "/" + std::to_string(names.size());
  return byIndex ? out + "/" + names : out;
}

// Children destroyed one at a time, in several orders and mixed with new
// children and moves: every OnDisable and OnDestroy sees the list exactly as
// it is (the child being destroyed still in it), and so does the caller.
TEST_F(DestroyTest, ChildListsStayExactWhileChildrenAreDestroyedOneByOne) {
  struct Case {
    const char* steps;  // a name: destroy it; +name: add a child; ^name: move it first
    bool byIndex;       // hooks read by index too (which compacts the list)
    bool queued;        // destructions queued, run together at the end of the frame
  };
  const Case cases[] = {
      {"a b c d e f", false, false}, {"a b c d e f", true, true},   {"f e d c b a", true, false},
      {"c d b e a f", false, true},  {"c d b e a f", true, false},  {"a c e +x ^x b f +y d y x", true, false},
      {"b d +x f ^x a +y c e", false, false}, {"a b +x c ^x d +y e", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    engine::GameObject* parent = engine.CreateGameObject("P");
    engine::Transform& p = parent->transform();
    std::vector<std::string> seen, expected;
    std::string names;
    auto add = [&](const std::string& name) {
      engine::GameObject* o = engine.CreateGameObject(name);
      Scripted* s = Script(o, name);
      const auto record = [&, name](Scripted&) { seen.push_back(name + ":" + Seen(p, c.byIndex)); };
      s->on["OnDisable"] = record;
      s->on["OnDestroy"] = record;
      o->transform().SetParent(&p);
      names += name;
    };
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) add(n);
    std::istringstream steps(c.steps);
    for (std::string step; steps >> step;) {
      if (step[0] == '+') {
        add(step.substr(1));
      } else if (step[0] == '^') {
        p.Find(step.substr(1))->SetSiblingIndex(0);
        names.erase(names.find(step[1]), 1);
        names.insert(0, 1, step[1]);
      } else {
        const std::string shown = step + ":" + Shown(names, c.byIndex);
        expected.insert(expected.end(), {shown, shown});
        engine::GameObject* victim = &p.Find(step)->gameObject();
        names.erase(names.find(step[0]), 1);
        if (c.queued) {
          engine.Destroy(victim);
          continue;
        }
        engine.DestroyImmediate(victim);
        EXPECT_EQ(Seen(p, false), Shown(names, false)) << "after " << step;
      }
    }
    engine.Step();
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Seen(p, true), Shown(names, true));
    add("z");
    EXPECT_EQ(p.Find("z")->GetSiblingIndex(), static_cast<int>(names.size()) - 1);
    EXPECT_EQ(Seen(p, true), Shown(names, true));
    engine.DestroyImmediate(parent);
  }
}

}  // namespace
