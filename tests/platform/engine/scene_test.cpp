/*
 * Runs the engine on a temporary folder of JSON scenes, prefabs and a build list, and checks what
 * each load leaves behind. The fixture writes the files and loads the build list before a test
 * body starts; tests then overwrite or add files and load scenes, either at once with LoadSceneNow
 * or at the end of a frame through Step. Two test components report back through static pointers:
 * hook names land in one shared journal, and Scripted also runs the action stored under
 * "label.hook" in a shared map. Comparing the journal with an exact list is how most ordering
 * rules are checked.
 */
#include <fstream>
#include <functional>
#include <map>

#include "platform/engine/events.h"
#include "recorder.h"
#include "tests/support/engine_fixture.h"

using engine_test::Journal;
using engine_test::Recorder;
using engine_test::Scripted;

namespace {

void Write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() : engine(testing_support::TestOptions(dir.path())), logs(engine.log()) {
    // Types have to be registered before a scene is loaded, because scene files name component
    // classes as text and an unknown class fails the load.
    engine_test::RegisterTestTypes(engine.classDb());
    Recorder::journal = &journal;
    // The position in this list is the build index: First is 0, Second is 1 and Overlay is 2.
    // Tests rely on these numbers when they load by index.
    Write(dir.path() / "build.json", R"({"scenes": ["First", "Second", "Overlay"]})");
    // References come in two forms here: "b" is an object id, while "/A/Child" is a path from a
    // root object. Child is inactive, so it also shows that references reach objects that Find
    // skips. Tests that load First write their own version of it beforehand.
    Write(dir.path() / "scenes/First.json", R"({"objects": [
      {"id": "a", "name": "A", "tag": "Player", "position": [1, 2, 3],
       "components": [{"type": "Recorder", "fields": {"label": "A", "other": "b", "list": ["b", "/A/Child"]}}],
       "children": [{"name": "Child", "active": false, "components": [{"type": "Recorder", "fields": {"label": "Child"}}]}]},
      {"id": "b", "name": "B", "components": [{"type": "Recorder", "fields": {"label": "B"}}]},
      {"name": "Fire", "components": [{"type": "engine_test::Quiet"}]}
    ]})");
    // Override paths are relative to the root of the prefab instance, so "Lid" is its child and ""
    // is the root itself. Button's event holds three calls on the crate: one without an argument,
    // one with a number and one with text.
    Write(dir.path() / "scenes/Second.json", R"({"objects": [
      {"name": "S", "components": [{"type": "Recorder", "fields": {"label": "S"}}]},
      {"prefab": "Crate", "id": "crate", "name": "Crate1", "position": [5, 0, 0],
       "overrides": [{"path": "Lid", "active": false}, {"path": "", "type": "Recorder", "fields": {"counter": 9}}]},
      {"name": "Button", "components": [{"type": "Quiet", "fields": {"onPoke": [
        {"target": "crate", "component": "Recorder", "op": "Tick"},
        {"target": "crate", "component": "Recorder", "op": "Tick", "arg": 4},
        {"target": "crate", "component": "Recorder", "op": "Say", "arg": "hi"}]}}]}
    ]})");
    Write(dir.path() / "scenes/Overlay.json", R"({"objects": [
      {"name": "O", "components": [{"type": "Recorder", "fields": {"label": "O"}}]}]})");
    // The id "lid" is resolved within the prefab, so the reference works in an instance whose own
    // id and name the scene has changed.
    Write(dir.path() / "prefabs/Crate.json", R"({"objects": [
      {"name": "Crate", "components": [{"type": "Recorder", "fields": {"label": "Crate", "other": "lid"}}],
       "children": [{"id": "lid", "name": "Lid"}]}]})");
    // Load functions that return text report success as an empty string; anything else is the
    // error message.
    EXPECT_EQ(engine.LoadBuildList(), "");
    // Only the address of the map is stored, so a test can add or clear scripts later and the
    // components see the change.
    Scripted::scripts = &scripts;
  }
  ~SceneTest() override {
    // Members are destroyed after this body, journal first and the engine later. Clearing the
    // static pointers here keeps objects that die with the engine from reaching a journal that is
    // already gone, and keeps the next test from inheriting them.
    Recorder::journal = nullptr;
    Scripted::scripts = nullptr;
  }
  std::map<std::string, Scripted::Action> scripts;

  // Declaration order matters: engine is built from the path of dir, and logs from the log of
  // engine. Destruction runs the other way, so the folder outlives the engine that reads from it.
  testing_support::TempDir dir;
  engine::Engine engine;
  testing_support::LogCapture logs;
  Journal journal;
};

TEST_F(SceneTest, LoadRunsEveryAwakeAndEnableBeforeAnyStart) {
  // "Fire" names an unknown class: this scene fails; fix the file first.
  Write(dir.path() / "scenes/First.json", R"({"objects": [
      {"id": "a", "name": "A", "tag": "Player", "position": [1, 2, 3],
       "components": [{"type": "Recorder", "fields": {"label": "A", "other": "b", "list": ["b", "/A/Child"]}}],
       "children": [{"name": "Child", "active": false, "components": [{"type": "Recorder", "fields": {"label": "Child"}}]}]},
      {"id": "b", "name": "B", "components": [{"type": "Recorder", "fields": {"label": "B"}}]}]})");
  // A name made of digits is read as a build index, so "0" loads First.
  ASSERT_EQ(engine.LoadSceneNow("0"), "");
  // Each object gets Awake and OnEnable together before the next object's turn. No Start appears
  // yet, and the inactive Child adds nothing.
  EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
  EXPECT_EQ(engine.activeScene()->name(), "First");
  EXPECT_EQ(engine.activeScene()->buildIndex(), 0);
  auto* a = engine.FindWithTag("Player");
  ASSERT_NE(a, nullptr);
  auto* rec = a->GetComponent<Recorder>();
  // The field held only the id "b", and B comes after A in the file, so references must be
  // resolved once all objects exist.
  EXPECT_EQ(rec->other.get(), engine.Find("B"));
  ASSERT_EQ(rec->list.size(), 2u);
  EXPECT_EQ(rec->list[1].get(), &a->transform().GetChild(0)->gameObject());
  EXPECT_EQ(a->transform().position(), (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(engine.Find("Child"), nullptr);  // inactive
  EXPECT_NE(engine.FindByPath("A/Child"), nullptr);
  journal.clear();
  // Start waits for the first frame, and both objects get it before any other hook is recorded.
  engine.Step();
  EXPECT_EQ(journal[0], "A.Start");
  EXPECT_EQ(journal[1], "B.Start");
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsKeptObjects) {
  Write(dir.path() / "scenes/First.json",
        R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"label": "A"}}]}]})");
  ASSERT_EQ(engine.LoadSceneNow("First"), "");
  // New objects join the active scene, here First, so Kept would go away with it if
  // DontDestroyOnLoad did not take it out.
  auto* kept = engine.CreateGameObject("Kept");
  kept->AddComponent<Recorder>()->label = "K";
  engine.DontDestroyOnLoad(kept);
  // A Ref turns false once its object is destroyed, so the test can watch A's end without touching
  // a dead pointer.
  engine::Ref<engine::GameObject> a(engine.Find("A"));
  // Cleared so that the zero counts below cover only what happens during the scene change, not the
  // hooks from setting Kept up.
  journal.clear();
  engine.LoadScene(1);
  EXPECT_TRUE(a);  // takes effect at the end of the frame
  engine.Step();
  EXPECT_FALSE(a);
  EXPECT_NE(engine.Find("Kept"), nullptr);
  EXPECT_EQ(engine.activeScene()->name(), "Second");
  for (const char* hook : {"K.Awake", "K.OnEnable", "K.OnDisable", "K.OnDestroy"})
    EXPECT_EQ(std::count(journal.begin(), journal.end(), hook), 0) << "kept object got " << hook;
  EXPECT_NE(std::find(journal.begin(), journal.end(), "A.OnDestroy"), journal.end());
}

TEST_F(SceneTest, AdditiveLoadAndUnloadLeaveTheActiveScene) {
  ASSERT_EQ(engine.LoadSceneNow("Second"), "");
  // The request is only queued here. The operation reports done after the frame that carries it
  // out, and the additive mode leaves Second both loaded and active.
  auto op = engine.LoadSceneAsync("Overlay", engine::LoadSceneMode::Additive);
  EXPECT_FALSE(op->isDone);
  engine.Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(engine.activeScene()->name(), "Second");
  EXPECT_EQ(engine.sceneCount(), 2);
  EXPECT_NE(engine.Find("O"), nullptr);
  // Unloading is also requested first and checked after a frame. Only Overlay's objects may
  // disappear.
  engine.UnloadSceneAsync("Overlay");
  engine.Step();
  EXPECT_EQ(engine.Find("O"), nullptr);
  EXPECT_NE(engine.Find("S"), nullptr);
  EXPECT_EQ(engine.sceneCount(), 1);
}

TEST_F(SceneTest, PrefabInstancesOverridesAndBindableEvents) {
  ASSERT_EQ(engine.LoadSceneNow("Second"), "");
  auto* crate = engine.Find("Crate1");
  ASSERT_NE(crate, nullptr);
  auto* rec = crate->GetComponent<Recorder>();
  // The override sets counter alone; the label "Crate" from the prefab stays, which the journal
  // lines below depend on.
  EXPECT_EQ(rec->counter, 9);
  EXPECT_EQ(rec->other.get(), &crate->transform().Find("Lid")->gameObject());  // prefab-local id
  EXPECT_FALSE(crate->transform().Find("Lid")->gameObject().activeSelf());
  journal.clear();
  engine::GameObject* button = engine.Find("Button");
  // Calling Fire on Quiet sets off the calls listed in onPoke, in file order.
  EXPECT_TRUE(engine.CallOperation(*button->GetComponent(std::string_view("Quiet")), "Fire"));
  EXPECT_EQ(journal, (Journal{"Crate.Tick", "Crate.Add4", "Crate.Say:hi"}));
  // The count starts at the overridden 9, the plain Tick adds 1 and the Tick with an argument adds
  // 4, which makes 14. Say leaves it alone.
  EXPECT_EQ(rec->counter, 14);
  // The template itself is a resource, never awake.
  EXPECT_FALSE(engine.LoadResource("Crate")->activeInHierarchy());
}

// A list of one object with `levels` levels of children.
std::string Nested(int levels) {
  // Opens all levels and then closes them, without recursion, so a huge depth is no problem for
  // the test itself. Nested(2) gives [{"children": [{"children": []}]}], and Nested(0) gives an
  // empty list.
  std::string text = "[";
  for (int i = 0; i < levels; ++i) text += R"({"children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]";
}

// Each case is loaded over a scene that is already running. The message must name the file and the
// exact problem, and the failed load must leave the running scene as it was.
TEST_F(SceneTest, BadSceneFilesFailWithOneClearError) {
  struct Case {
    const char* name;
    // The JSON value of "objects", without the surrounding braces. It is a std::string because the
    // deep nesting case is built at run time.
    std::string objects;
    const char* expected;
  };
  const Case cases[] = {
      {"unknown class", R"([{"name": "Car", "components": [{"type": "Nope"}]}])", "object 'Car': unknown class 'Nope'"},
      {"unknown field", R"([{"name": "Car", "components": [{"type": "Recorder", "fields": {"lable": "x"}}]}])",
       "object 'Car': class 'Recorder' has no field 'lable'"},
      {"unknown reference", R"([{"name": "Car", "components": [{"type": "Recorder", "fields": {"other": "ghost"}}]}])",
       "unknown object id 'ghost'"},
      {"unknown operation",
       R"([{"name": "Car", "components": [{"type": "Quiet", "fields": {"onPoke": [{"target": null, "component": "Recorder", "op": "Fly"}]}}]}])",
       "class 'Recorder' has no operation 'Fly'"},
      {"wrong type", R"([{"name": "Car", "components": [{"type": "Recorder", "fields": {"counter": "many"}}]}])",
       "Recorder.counter: expected an integer"},
      {"unknown prefab", R"([{"prefab": "Ghost"}])", "unknown prefab 'Ghost'"},
      {"nested too deep", Nested(100000), "objects nested deeper than 100 levels"},
      {"tag not text", R"([{"name": "Car", "tag": 3}])", "object 'Car': 'tag' must be a string, got 3"},
      {"id not text", R"([{"name": "Car", "id": [1]}])", "object 'Car': 'id' must be a string, got [1]"},
      {"name not text", R"([{"name": 5}])", "object entry: 'name' must be a string, got 5"},
      {"prefab not text", R"([{"prefab": {}}])", "object entry: 'prefab' must be a string, got {}"},
      {"type not text", R"([{"name": "Car", "components": [{"type": 7}]}])",
       "object 'Car': 'type' must be a string, got 7"},
      {"override path not text", R"([{"prefab": "Crate", "name": "C", "overrides": [{"path": 1, "active": false}]}])",
       "object 'C': override: 'path' must be a string, got 1"},
      {"override type not text", R"([{"prefab": "Crate", "name": "C", "overrides": [{"path": "", "type": false}]}])",
       "object 'C': override: 'type' must be a string, got false"},
  };
  // Gives the failing loads something to preserve: Overlay and its object O have to be there after
  // every case.
  ASSERT_EQ(engine.LoadSceneNow("Overlay"), "");
  for (const Case& c : cases) {
    Write(dir.path() / "scenes/Bad.json", std::string(R"({"objects": )") + c.objects + "}");
    // Each case counts its own errors, so those of the previous one are dropped first.
    logs.Clear();
    const std::string err = engine.LoadSceneNow("Bad");
    EXPECT_NE(err.find("Bad.json"), std::string::npos) << c.name << ": " << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.name << ": " << err;
    // A missing prefab is expected to log two errors, every other case exactly one. Wrapping the
    // literal in std::string compares the text rather than two pointers.
    EXPECT_EQ(logs.Errors().size(), c.expected == std::string("unknown prefab 'Ghost'") ? 2u : 1u) << c.name;
    // The scene that was loaded is still there.
    EXPECT_EQ(engine.activeScene()->name(), "Overlay") << c.name;
    EXPECT_NE(engine.Find("O"), nullptr) << c.name;
  }
  // 7 is past the end of a list of three, and 99999999999 does not fit in a 32-bit integer. Both
  // have to give the same plain message, so an overflowing number must not wrap round to a valid
  // index.
  for (const char* index : {"7", "99999999999"})
    EXPECT_NE(engine.LoadSceneNow(index).find("is not in the build list"), std::string::npos) << index;
  // The limit itself is allowed: exactly 100 levels load, and the file is not in the build list,
  // so loading by name does not require an entry there.
  Write(dir.path() / "scenes/Bad.json", R"({"objects": )" + Nested(100) + "}");
  EXPECT_EQ(engine.LoadSceneNow("Bad"), "");
}

// A build list is taken over as a whole or not at all. In the last case the first name is valid,
// yet "A" must not show up in the list afterwards.
TEST_F(SceneTest, ABadBuildListIsAnErrorAndKeepsTheOldList) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"not JSON", "{", "expected {\"scenes\": [...]}"},
      {"no list", R"({"levels": []})", "expected {\"scenes\": [...]}"},
      {"a name that is not text", R"({"scenes": ["A", 3]})", "scene names must be strings, got 3"},
  };
  for (const Case& c : cases) {
    Write(dir.path() / "build.json", c.text);
    EXPECT_NE(engine.LoadBuildList().find(c.expected), std::string::npos) << c.name;
    EXPECT_EQ(engine.buildList(), (std::vector<std::string>{"First", "Second", "Overlay"})) << c.name;
  }
}

TEST_F(SceneTest, AnAliasLoadsTheSceneItNames) {
  Write(dir.path() / "build.json", R"({"scenes": ["First", "Second", "Overlay"], "aliases": {"Lobby": "Overlay"}})");
  ASSERT_EQ(engine.LoadBuildList(), "");
  ASSERT_EQ(engine.LoadSceneNow("Lobby"), "");
  EXPECT_EQ(engine.activeScene()->name(), "Overlay");
  // The index belongs to the scene the alias stands for, so Lobby reports Overlay's position, 2.
  EXPECT_EQ(engine.activeScene()->buildIndex(), 2);
  EXPECT_NE(engine.Find("O"), nullptr);
  // Both requests wait for the same frame end and run in the order they were made. The other way
  // round, the single load of Second would remove the Overlay just added.
  engine.LoadScene("Second");
  engine.LoadScene("Lobby", engine::LoadSceneMode::Additive);
  engine.Step();
  ASSERT_NE(engine.GetSceneByName("Overlay"), nullptr);
  // Aliases are accepted for unloading too, although the loaded scene is known by its real name.
  engine.UnloadSceneAsync("Lobby");
  engine.Step();
  EXPECT_EQ(engine.GetSceneByName("Overlay"), nullptr);
  EXPECT_EQ(engine.activeScene()->name(), "Second");
  EXPECT_TRUE(logs.Errors().empty());
}

// One bad alias rejects the whole file, scenes included. The files here list "A", First and
// Second, so a list taken over by mistake would differ from the fixture's.
TEST_F(SceneTest, ABadAliasIsABuildListErrorAndKeepsTheOldList) {
  struct Case {
    const char* name;
    const char* aliases;
    const char* expected;
  };
  const Case cases[] = {
      {"unknown scene", R"({"Lobby": "MainMenu"})", "alias 'Lobby' names unknown scene 'MainMenu'"},
      {"not a name", R"({"Lobby": 1})", "alias 'Lobby' must name a scene, got 1"},
      {"shadows a scene", R"({"First": "Second"})", "alias 'First' is already a scene name"},
      {"not an object", R"(["Lobby"])", "\"aliases\" must be an object of names"},
  };
  for (const Case& c : cases) {
    Write(dir.path() / "build.json",
          std::string(R"({"scenes": ["A", "First", "Second"], "aliases": )") + c.aliases + "}");
    const std::string err = engine.LoadBuildList();
    EXPECT_NE(err.find("build.json"), std::string::npos) << c.name << ": " << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.name << ": " << err;
    EXPECT_EQ(engine.buildList(), (std::vector<std::string>{"First", "Second", "Overlay"})) << c.name;
    // The fixture's build list has no aliases, so keeping the old state means there are still
    // none.
    EXPECT_TRUE(engine.sceneAliases().empty()) << c.name;
  }
  // With the alias rejected, Lobby is treated as an ordinary scene name, for which there is no
  // file.
  EXPECT_NE(engine.LoadSceneNow("Lobby").find("no such scene file"), std::string::npos);
}

// An object created inside OnDestroy of a scene that is going away must not be put in that dying
// scene, where it would be lost. It has to end up in the scene that is active afterwards.
TEST_F(SceneTest, ObjectsSpawnedWhileAScenesObjectsAreDestroyedLandInALoadedScene) {
  struct Case {
    const char* name;
    std::function<void(engine::Engine&)> leave;  // ends the scene "Doomed"
    const char* expectedScene;
  };
  const Case cases[] = {
      {"single load", [](engine::Engine& e) { e.LoadScene("Overlay"); }, "Overlay"},
      {"unloading the active scene",
       [](engine::Engine& e) {
         // A second scene is loaded first so that one remains when the active one goes. A failing
         // ASSERT returns only from this lambda, which is why the lambda must return void.
         ASSERT_EQ(e.LoadSceneNow("Overlay", engine::LoadSceneMode::Additive), "");
         e.UnloadSceneAsync("Doomed");
       },
       "Overlay"},
  };
  Write(dir.path() / "scenes/Doomed.json",
        R"({"objects": [{"name": "D", "components": [{"type": "Scripted", "fields": {"label": "D"}}]}]})");
  for (const Case& c : cases) {
    ASSERT_EQ(engine.LoadSceneNow("Doomed"), "");
    engine::Ref<engine::GameObject> debris;
    // The action holds a reference to debris, which lives for one round of the loop.
    scripts["D.OnDestroy"] = [&](Scripted& d) { debris = d.engine().CreateGameObject("Debris"); };
    c.leave(engine);
    engine.Step();
    ASSERT_TRUE(debris) << c.name;
    EXPECT_EQ(debris->scene(), engine.activeScene()) << c.name;
    EXPECT_EQ(engine.activeScene()->name(), c.expectedScene) << c.name;
    EXPECT_EQ(engine.Find("Debris"), debris.get()) << c.name;
    // The object must be an ordinary member of the scene, not one moved among the kept objects to
    // save it.
    EXPECT_FALSE(debris->keptAcrossLoads()) << c.name;
    // Removes the action before the debris it refers to goes out of scope.
    scripts.clear();
  }
}

TEST_F(SceneTest, OnDestroyDuringAnUnloadSeesTheRootsNotYetDestroyed) {
  Write(dir.path() / "scenes/Many.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Scripted", "fields": {"label": "A"}}]},
      {"name": "B", "components": [{"type": "Scripted", "fields": {"label": "B"}}]},
      {"name": "C", "components": [{"type": "Scripted", "fields": {"label": "C"}}]},
      {"name": "D", "components": [{"type": "Scripted", "fields": {"label": "D"}}]},
      {"name": "E", "components": [{"type": "Scripted", "fields": {"label": "E"}}]},
      {"name": "F", "components": [{"type": "Scripted", "fields": {"label": "F"}}]}]})");
  ASSERT_EQ(engine.LoadSceneNow("Many"), "");
  // Writes the names of the current roots and their count into the journal. An entry already
  // destroyed would show as <null>, so a gap in the list makes the comparison fail instead of
  // crashing.
  const auto noteRoots = [](Scripted& s) {
    std::string names;
    for (engine::GameObject* r : s.gameObject().scene()->GetRootGameObjects())
      names += r ? r->name() : std::string("<null>");
    s.Note(names + " of " + std::to_string(s.gameObject().scene()->rootCount()));
  };
  for (const char* name : {"A", "B", "D", "E", "F"}) scripts[std::string(name) + ".OnDestroy"] = noteRoots;
  // C takes E with it, at once, from inside its own OnDestroy.
  scripts["C.OnDestroy"] = [&](Scripted& c) {
    // The roots are noted before E is destroyed, so C still lists it.
    noteRoots(c);
    c.engine().DestroyImmediate(c.engine().Find("E"));
  };
  engine.LoadScene("Overlay");
  engine.Step();
  Journal seen;
  // Keeps only the notes made above; plain hook names such as "A.OnDestroy" do not contain " of ".
  for (const auto& j : journal)
    if (j.find(" of ") != std::string::npos) seen.push_back(j);
  // A root is still listed during its own OnDestroy and gone before the next one's. E runs nested
  // inside C, so both see CDEF; when D's turn comes C and E have left, so it sees only DF, and E
  // is not destroyed a second time.
  EXPECT_EQ(seen, (Journal{"A.ABCDEF of 6", "B.BCDEF of 5", "C.CDEF of 4", "E.CDEF of 4", "D.DF of 2", "F.F of 1"}));
  EXPECT_EQ(engine.activeScene()->name(), "Overlay");
}

TEST_F(SceneTest, LoadingASceneFromInsideAwakeOfTheSceneBeingLoaded) {
  Write(dir.path() / "scenes/First.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Scripted", "fields": {"label": "A"}}]},
      {"name": "B", "components": [{"type": "Scripted", "fields": {"label": "B"}}]}]})");
  scripts["A.Awake"] = [](Scripted& a) { EXPECT_EQ(a.engine().LoadSceneNow("Overlay"), ""); };
  // The outer load still succeeds, although its scene was replaced before it had finished waking
  // it.
  ASSERT_EQ(engine.LoadSceneNow("First"), "");
  // A was awake, so it gets OnDestroy, but it never reached OnEnable. B was never woken and
  // therefore gets no hook at all.
  EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnDestroy", "O.Awake", "O.OnEnable"}));
  EXPECT_EQ(engine.activeScene()->name(), "Overlay");
  EXPECT_EQ(engine.sceneCount(), 1);
  EXPECT_EQ(engine.Find("B"), nullptr);
  // A few more frames show that nothing left over from the interrupted load removes Overlay's
  // objects.
  engine.RunFrames(2);
  EXPECT_NE(engine.Find("O"), nullptr);
}

TEST_F(SceneTest, ReparentingCarriesTheWholeSubtreeIntoTheNewParentsScene) {
  ASSERT_EQ(engine.LoadSceneNow("Overlay"), "");
  auto* kept = engine.CreateGameObject("Kept");
  engine.DontDestroyOnLoad(kept);
  auto* a = engine.CreateGameObject("A");
  auto* g = engine.CreateGameObject("G");
  // G is attached before A moves, so the move under Kept has to carry a grandchild along as well
  // as A itself.
  g->transform().SetParent(&a->transform());
  a->transform().SetParent(&kept->transform());
  EXPECT_TRUE(g->keptAcrossLoads());
  ASSERT_EQ(engine.LoadSceneNow("Second"), "");  // the scene A and G came from is gone
  // As a root again, G must stay with the kept objects. If it still remembered its first scene, it
  // would now belong to one that no longer exists.
  g->transform().SetParent(nullptr);
  EXPECT_TRUE(g->keptAcrossLoads());
  EXPECT_EQ(engine.Find("G"), g);
  // Another single load proves that G really is kept, and not merely marked so.
  ASSERT_EQ(engine.LoadSceneNow("Overlay"), "");
  EXPECT_EQ(engine.Find("G"), g);
}

TEST_F(SceneTest, PrefabsThatIncludeThemselvesFailWithAClearError) {
  struct Case {
    const char* name;
    const char* prefab;
    const char* expected;
  };
  // Loop needs itself through a component field, while Ping and Pong need each other through their
  // children. Both kinds of cycle must end in an error instead of endless loading.
  Write(dir.path() / "prefabs/Loop.json",
        R"({"objects": [{"name": "Loop", "components": [{"type": "Recorder", "fields": {"other": "prefab:Loop"}}]}]})");
  Write(dir.path() / "prefabs/Ping.json", R"({"objects": [{"name": "Ping", "children": [{"prefab": "Pong"}]}]})");
  Write(dir.path() / "prefabs/Pong.json", R"({"objects": [{"name": "Pong", "children": [{"prefab": "Ping"}]}]})");
  const Case cases[] = {
      {"a field refers to its own prefab", "Loop", "prefab 'Loop' includes itself"},
      {"two prefabs include each other", "Ping", "prefab 'Ping' includes itself"},
  };
  for (const Case& c : cases) {
    logs.Clear();
    EXPECT_EQ(engine.LoadResource(c.prefab), nullptr) << c.name;
    EXPECT_TRUE(logs.Contains(c.expected)) << c.name;
  }
  EXPECT_NE(engine.LoadResource("Crate"), nullptr);  // others still load
}

TEST_F(SceneTest, PrefabsInSubfoldersLoadAndNamesCannotLeaveThePrefabsFolder) {
  Write(dir.path() / "prefabs/props/Cone.json", R"({"objects": [{"name": "Cone"}]})");
  // Placed beside the prefabs folder so that "../Outside" leads to a real file. A null result then
  // means the name was refused, not that the file was missing.
  Write(dir.path() / "Outside.json", R"({"objects": [{"name": "Outside"}]})");
  ASSERT_NE(engine.LoadResource("props/Cone"), nullptr);
  EXPECT_EQ(engine.LoadResource("props/Cone")->name(), "Cone");
  // Some of these names would reach Cone on disk, such as "props//Cone" and "props/./Cone". They
  // are refused as well, so a prefab has one spelling only.
  for (const char* bad :
       {"../Outside", "props/../../Outside", "/Outside", "props//Cone", "props/./Cone", "props\\Cone", ""}) {
    logs.Clear();
    EXPECT_EQ(engine.LoadResource(bad), nullptr) << bad;
    EXPECT_TRUE(logs.Contains("no such prefab")) << bad;
  }
}

}  // namespace
