// The scene loader: every error text it can produce, each field type, and
// how entries, references, prefab instances and overrides come together.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_loader.h"
#include "recorder.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

enum class Mode { Off, On, Auto };

// One field of every kind the loader converts, members and a setter.
class Fields : public engine::Behaviour {
 public:
  int i = 0;
  float f = 0;
  double d = 0;
  bool b = false;
  std::string s = "unset";
  engine::Vector3 v;
  engine::Quaternion q = engine::Quaternion::identity();
  engine::Color c;
  Mode mode = Mode::Off;
  Ref<GameObject> object;
  Ref<engine::Transform> transformRef;
  Ref<Fields> peer;
  std::vector<int> ints;
  std::vector<Ref<GameObject>> objects;
  std::array<float, 2> pair{};
  int viaSetter = 0;
  std::vector<std::string>* order = nullptr;

  void SetViaSetter(int n) { viaSetter = n * 10; }

  static void Bind(engine::ClassBuilder<Fields>& c) {
    c.field("i", &Fields::i);
    c.field("f", &Fields::f);
    c.field("d", &Fields::d);
    c.field("b", &Fields::b);
    c.field("s", &Fields::s);
    c.field("v", &Fields::v);
    c.field("q", &Fields::q);
    c.field("c", &Fields::c);
    c.field("mode", &Fields::mode);
    c.field("object", &Fields::object);
    c.field("transformRef", &Fields::transformRef);
    c.field("peer", &Fields::peer);
    c.field("ints", &Fields::ints);
    c.field("objects", &Fields::objects);
    c.field("pair", &Fields::pair);
    c.property("viaSetter", &Fields::SetViaSetter);
  }
};

class Abstract : public engine::Behaviour {
 public:
  virtual void Shape() = 0;
};

// Notes the order in which its objects' fields arrive.
class Order : public engine::Behaviour {
 public:
  static inline std::vector<std::string>* seen = nullptr;
  void SetMark(std::string m) { seen->push_back(m); }
  static void Bind(engine::ClassBuilder<Order>& c) { c.property("mark", &Order::SetMark); }
};

// One entry with `levels` levels of children below it.
std::string Nested(int levels) {
  std::string text = "{";
  for (int i = 0; i < levels; ++i) text += R"("children": [{)";
  for (int i = 0; i < levels; ++i) text += "}]";
  return text + "}";
}

void Write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() : engine(testing_support::TestOptions(dir.path())), logs(engine.log()) {
    engine_test::RegisterTestTypes(engine.classDb());
    engine.classDb().Register<Fields, engine::Behaviour>("Fields");
    engine.classDb().Register<Order, engine::Behaviour>("Order");
    engine.classDb().Register<Abstract, engine::Behaviour>("Abstract");
    Write(dir.path() / "prefabs/Crate.json", R"({"objects": [
      {"name": "Crate", "components": [{"type": "Fields", "fields": {"i": 1, "object": "lid"}}],
       "children": [{"id": "lid", "name": "Lid", "components": [{"type": "Recorder"}]}]}]})");
    Write(dir.path() / "prefabs/Broken.json", R"({"objects": [{"name": "B", "components": [{"type": "Nope"}]}]})");
  }

  // The roots of a text, or the load error's text.
  std::vector<GameObject*> Load(const std::string& text) { return engine::SceneLoader(engine).LoadText(text, nullptr, "L"); }
  std::string Error(const std::string& text) {
    try {
      Load(text);
    } catch (const engine::SceneLoadError& e) {
      return e.what();
    }
    return "(loaded)";
  }

  testing_support::TempDir dir;
  engine::Engine engine;
  testing_support::LogCapture logs;
};

// Every message of the loader, whole.
TEST_F(SceneLoaderTest, EveryErrorHasItsExactText) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // A single entry with one component of class Fields setting `fields`.
  auto field = [](const std::string& fields) {
    return R"({"objects": [{"name": "Car", "components": [{"type": "Fields", "fields": {)" + fields + "}}]}]}";
  };
  auto entry = [](const std::string& body) { return R"({"objects": [{)" + body + "}]}"; };
  const Case cases[] = {
      // the file
      {"", "L: not valid JSON"},
      {R"({"objects": [)", "L: not valid JSON"},
      {R"({"objects": [{}, ]})", "L: not valid JSON"},
      // entries are built as they are read, so an earlier entry's error comes first
      {R"({"objects": [1, ]})", "L: file: an object entry must be a JSON object"},
      {R"({"objects": []} x)", "L: not valid JSON"},
      {R"({"objects": [{"name": "a\q"}]})", "L: not valid JSON"},
      {"{\"objects\": [{\"name\": \"\xff\"}]}", "L: not valid JSON"},
      {R"({"objects": [{"i": 1e999}]})", "L: not valid JSON"},
      {R"({"objects": [{"i": 01}]})", "L: not valid JSON"},
      {R"([])", "L: expected {\"objects\": [...]}"},
      {R"({"objects": {}})", "L: expected {\"objects\": [...]}"},
      {R"({"things": {"objects": []}})", "L: expected {\"objects\": [...]}"},
      // object entries
      {R"({"objects": [3]})", "L: file: an object entry must be a JSON object"},
      {R"({"objects": [[]]})", "L: file: an object entry must be a JSON object"},
      {entry(R"("name": "P", "children": [null])"), "L: object 'P': an object entry must be a JSON object"},
      {entry(R"("name": 5)"), "L: object entry: 'name' must be a string, got 5"},
      {entry(R"("prefab": {"a": [1.5, "x\n"]})"), "L: object entry: 'prefab' must be a string, got {\"a\":[1.5,\"x\\n\"]}"},
      {entry(R"("prefab": "Ghost")"), "L: object 'Ghost': unknown prefab 'Ghost'"},
      {entry(R"("prefab": "Broken", "name": "X")"), "L: object 'X': unknown prefab 'Broken'"},
      {entry(R"("name": "Car", "id": [1])"), "L: object 'Car': 'id' must be a string, got [1]"},
      {R"({"objects": [{"id": "a"}, {"id": "a", "name": "Two"}]})", "L: object 'Two': duplicate id 'a'"},
      {entry(R"("name": "Car", "tag": 3)"), "L: object 'Car': 'tag' must be a string, got 3"},
      {entry(R"("name": "Car", "active": "yes")"), "L: object 'Car'.active: expected true or false, got \"yes\""},
      {entry(R"("name": "Car", "position": [1, 2])"), "L: object 'Car'.position: expected [x, y, z], got [1,2]"},
      {entry(R"("name": "Car", "rotation": {"y": 1})"), "L: object 'Car'.rotation: expected [x, y, z], got {\"y\":1}"},
      {entry(R"("name": "Car", "scale": [1, 2, "3"])"), "L: object 'Car'.scale: expected [x, y, z], got [1,2,\"3\"]"},
      {entry(R"("name": "Car", "components": {})"), "L: object 'Car': 'components' must be a list"},
      {entry(R"("name": "Car", "children": 1)"), "L: object 'Car': 'children' must be a list"},
      {entry(R"("name": "Car", "wheels": 4)"), "L: object 'Car': unknown key 'wheels'"},
      // keys are taken in name order: "active" before "wheels", "wheels" before "zoom"
      {entry(R"("zoom": 1, "name": "Car", "wheels": 4, "active": 2.5)"),
       "L: object 'Car'.active: expected true or false, got 2.5"},
      {entry(R"("zoom": 1, "name": "Car", "wheels": 4)"), "L: object 'Car': unknown key 'wheels'"},
      {R"({"objects": [)" + Nested(101) + "]}", "L: object 'GameObject': objects nested deeper than 100 levels"},
      // components
      {entry(R"("name": "Car", "components": [5])"), "L: object 'Car': a component entry needs a \"type\""},
      {entry(R"("name": "Car", "components": [{"fields": {}}])"), "L: object 'Car': a component entry needs a \"type\""},
      {entry(R"("name": "Car", "components": [{"type": 7}])"), "L: object 'Car': 'type' must be a string, got 7"},
      {entry(R"("name": "Car", "components": [{"type": "Nope"}])"), "L: object 'Car': unknown class 'Nope'"},
      {entry(R"("name": "Car", "components": [{"type": "Abstract"}])"),
       "L: object 'Car': class 'Abstract' cannot be created"},
      {entry(R"("name": "Car", "components": [{"type": "Fields", "enabled": 3.5}])"),
       "L: object 'Car'.Fields.enabled: expected true or false, got 3.5"},
      {entry(R"("name": "Car", "components": [{"type": "Fields", "fields": [1]}])"),
       "L: object 'Car': 'fields' of Fields must be an object"},
      {entry(R"("name": "Car", "components": [{"type": "Fields", "colour": 1}])"),
       "L: object 'Car': component 'Fields': unknown key 'colour'"},
      // fields
      {field(R"("nope": 1)"), "L: object 'Car': class 'Fields' has no field 'nope'"},
      {field(R"("i": "many")"), "L: object 'Car': Fields.i: expected an integer, got \"many\""},
      {field(R"("i": 1.5)"), "L: object 'Car': Fields.i: expected an integer, got 1.5"},
      {field(R"("f": null)"), "L: object 'Car': Fields.f: expected a number, got null"},
      {field(R"("d": true)"), "L: object 'Car': Fields.d: expected a number, got true"},
      {field(R"("b": "x")"), "L: object 'Car': Fields.b: expected true or false, got \"x\""},
      {field(R"("s": 12)"), "L: object 'Car': Fields.s: expected a string, got 12"},
      {field(R"("v": [1, 2, 3, 4])"), "L: object 'Car': Fields.v: expected [x, y, z], got [1,2,3,4]"},
      {field(R"("q": "up")"), "L: object 'Car': Fields.q: expected [x, y, z], got \"up\""},
      {field(R"("c": [1, 2])"),
       "L: object 'Car': Fields.c: expected a colour [r, g, b(, a)] or \"#rrggbb\", got [1,2]"},
      {field(R"("c": "#12345")"),
       "L: object 'Car': Fields.c: expected a colour [r, g, b(, a)] or \"#rrggbb\", got \"#12345\""},
      {field(R"("c": "#zzzzzz")"), "L: stoi"},
      {field(R"("mode": "On")"), "L: object 'Car': Fields.mode: expected an integer, got \"On\""},
      {field(R"("object": 4)"), "L: object 'Car': Fields.object: expected an object id, got 4"},
      {field(R"("object": "ghost")"), "L: object 'Car': Fields.object: unknown object id 'ghost'"},
      {field(R"("object": "/Car/Wheel")"), "L: object 'Car': Fields.object: no object at path '/Car/Wheel'"},
      {field(R"("object": "/Truck")"), "L: object 'Car': Fields.object: no object at path '/Truck'"},
      {field(R"("object": "prefab:Ghost")"), "L: object 'Car': Fields.object: unknown prefab 'Ghost'"},
      {field(R"("peer": "/Car")") + "", "(loaded)"},
      {R"({"objects": [{"id": "x", "name": "X"}, {"name": "Car", "components": [{"type": "Fields", "fields": {"peer": "x"}}]}]})",
       "L: object 'Car': Fields.peer: object 'X' has no component of the field's type"},
      {field(R"("ints": 3)"), "L: object 'Car': Fields.ints: expected an array"},
      {field(R"("ints": [1, "2"])"), "L: object 'Car': Fields.ints[1]: expected an integer, got \"2\""},
      {field(R"("objects": ["/Car", "ghost"])"), "L: object 'Car': Fields.objects[1]: unknown object id 'ghost'"},
      {field(R"("pair": [1, 2, 3])"), "L: object 'Car': Fields.pair: expected an array of at most 2"},
      {field(R"("viaSetter": [2])"), "L: object 'Car': Fields.viaSetter: expected an integer, got [2]"},
      // fields are applied in name order
      {field(R"("s": 1, "i": "x")"), "L: object 'Car': Fields.i: expected an integer, got \"x\""},
      // prefab instances and overrides
      {entry(R"("prefab": "Crate", "name": "C", "overrides": 1)"), "L: object 'C': 'overrides' must be a list"},
      {entry(R"("prefab": "Crate", "name": "C", "overrides": [2])"), "L: object 'C': an override must be a JSON object"},
      {entry(R"("prefab": "Crate", "name": "C", "overrides": [{"path": 1, "active": false}])"),
       "L: object 'C': override: 'path' must be a string, got 1"},
      {entry(R"("prefab": "Crate", "name": "C", "overrides": [{"path": "Box"}])"),
       "L: object 'C': override path 'Box' not found in the prefab"},
      {entry(R"("prefab": "Crate", "name": "C", "overrides": [{"path": "Lid", "active": 2.5}])"),
       "L: object 'C'.active: expected true or false, got 2.5"},
      {entry(R"("prefab": "Crate", "name": "C", "overrides": [{"path": "", "type": false}])"),
       "L: object 'C': override: 'type' must be a string, got false"},
      {entry(R"("prefab": "Crate", "name": "C", "overrides": [{"path": "", "type": "Nope"}])"),
       "L: object 'C': unknown class 'Nope'"},
      {entry(R"("prefab": "Crate", "name": "C", "overrides": [{"path": "Lid", "type": "Fields"}])"),
       "L: object 'C': override: object 'Lid' has no component 'Fields'"},
      {entry(R"("prefab": "Crate", "name": "C", "overrides": [{"path": "", "type": "Fields", "enabled": "no"}])"),
       "L: object 'C'.enabled: expected true or false, got \"no\""},
      {entry(R"("prefab": "Crate", "name": "C", "overrides": [{"path": "Lid", "type": "Recorder", "fields": {"counter": []}}])"),
       "L: object 'C' (Lid): Recorder.counter: expected an integer, got []"},
      {entry(R"("prefab": "Crate", "name": "C", "overrides": [{"path": "", "type": "Fields", "fields": {"x": 1}}])"),
       "L: object 'C' (): class 'Fields' has no field 'x'"},
      // override fields that are not an object are read as nlohmann reads them: items named by index, or one unnamed
      {entry(R"("prefab": "Crate", "name": "C", "overrides": [{"path": "", "type": "Fields", "fields": [1]}])"),
       "L: object 'C' (): class 'Fields' has no field '0'"},
      {entry(R"("prefab": "Crate", "name": "C", "overrides": [{"path": "", "type": "Fields", "fields": "x"}])"),
       "L: object 'C' (): class 'Fields' has no field ''"},
      {entry(R"("prefab": "Crate", "name": "C", "overrides": [{"path": "", "type": "Fields", "fields": null}])"),
       "(loaded)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Error(c.text), c.expected) << c.text;
  // Files: one that is not there, a folder, and a whole file read back.
  auto fileError = [&](const std::filesystem::path& p) -> std::string {
    try {
      engine::SceneLoader(engine).LoadFile(p, nullptr, "L");
    } catch (const engine::SceneLoadError& e) {
      return e.what();
    }
    return "(loaded)";
  };
  EXPECT_EQ(fileError(dir.path() / "missing.json"), "L: cannot open file");
  EXPECT_EQ(fileError(dir.path() / "prefabs"), "L: not valid JSON");
  Write(dir.path() / "empty.json", "");
  EXPECT_EQ(fileError(dir.path() / "empty.json"), "L: not valid JSON");
  Write(dir.path() / "cut.json", R"({"objects": [{"name": "Cut"})");
  EXPECT_EQ(fileError(dir.path() / "cut.json"), "L: not valid JSON");
  // A failed load leaves no object behind.
  EXPECT_EQ(engine.Find("Car"), nullptr);
}

// A message quoting a value nested thousands deep writes its first 1,000
// levels and "..." for the rest, instead of running out of stack.
TEST_F(SceneLoaderTest, AVeryDeepValueInAMessageIsCut) {
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  const std::string cut = std::string(1000, '[') + "\"...\"" + std::string(1000, ']');
  EXPECT_EQ(Error(R"({"objects": [{"name": "Car", "tag": )" + deep + "}]}"),
            "L: object 'Car': 'tag' must be a string, got " + cut);
  const std::string shallow = std::string(999, '[') + std::string(999, ']');
  EXPECT_EQ(Error(R"({"objects": [{"name": "Car", "tag": )" + shallow + "}]}"),
            "L: object 'Car': 'tag' must be a string, got " + shallow);
}

TEST_F(SceneLoaderTest, EveryFieldTypeLoads) {
  const auto roots = Load(R"({"objects": [
    {"id": "car", "name": "Car", "tag": "Player", "active": false, "position": [1, 2, 3], "rotation": [0, 90, 0],
     "scale": [2, 2, 2],
     "components": [{"type": "Fields", "enabled": false, "fields": {
       "i": 7, "f": 1.5, "d": -2.25, "b": true, "s": "text \u00e9\n", "v": [1, -2, 3e2], "q": [0, 0, 90],
       "c": "#ff000080", "mode": 2, "object": "/Car/Wheel", "transformRef": "w", "peer": "car",
       "ints": [1, 2, 3], "objects": ["w", null, "prefab:Crate"], "pair": [4], "viaSetter": 3}}],
     "children": [{"id": "w", "name": "Wheel", "components": [{"type": "Fields", "fields": {"c": [0, 1, 0], "i": 2.0, "b": 0}}]}]}
  ]})");
  ASSERT_EQ(roots.size(), 1u);
  GameObject* car = roots[0];
  EXPECT_EQ(car->name(), "Car");
  EXPECT_EQ(car->tag(), "Player");
  EXPECT_FALSE(car->activeSelf());
  EXPECT_EQ(car->transform().localPosition(), (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(car->transform().localScale(), (engine::Vector3{2, 2, 2}));
  const auto* f = car->GetComponent<Fields>();
  ASSERT_NE(f, nullptr);
  GameObject* wheel = &car->transform().Find("Wheel")->gameObject();
  EXPECT_FALSE(f->enabled());
  EXPECT_EQ(f->i, 7);
  EXPECT_EQ(f->f, 1.5f);
  EXPECT_EQ(f->d, -2.25);
  EXPECT_TRUE(f->b);
  EXPECT_EQ(f->s, "text \xc3\xa9\n");
  EXPECT_EQ(f->v, (engine::Vector3{1, -2, 300}));
  EXPECT_EQ(f->q, engine::Quaternion::Euler(0, 0, 90));
  EXPECT_FLOAT_EQ(f->c.r, 1.0f);
  EXPECT_FLOAT_EQ(f->c.a, 128 / 255.0f);
  EXPECT_EQ(f->mode, Mode::Auto);
  EXPECT_EQ(f->object.get(), wheel);
  EXPECT_EQ(f->transformRef.get(), &wheel->transform());
  EXPECT_EQ(f->peer.get(), f);
  EXPECT_EQ(f->ints, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(f->objects.size(), 3u);
  EXPECT_EQ(f->objects[0].get(), wheel);
  EXPECT_EQ(f->objects[1].get(), nullptr);
  EXPECT_EQ(f->objects[2].get(), engine.LoadResource("Crate"));
  EXPECT_EQ(f->pair[0], 4.0f);
  EXPECT_EQ(f->viaSetter, 30);
  const auto* wf = wheel->GetComponent<Fields>();
  EXPECT_FLOAT_EQ(wf->c.g, 1.0f);
  EXPECT_EQ(wf->i, 2);
  EXPECT_FALSE(wf->b);
}

TEST_F(SceneLoaderTest, InstancesNestedChildrenAndOverrides) {
  const auto roots = Load(R"({"objects": [
    {"name": "Yard", "children": [
      {"prefab": "Crate", "id": "c1", "position": [5, 0, 0],
       "overrides": [{"path": "Lid", "active": false}, {"path": "", "type": "Fields", "fields": {"i": 9, "peer": "c2"}}]},
      {"prefab": "Crate", "id": "c2", "name": "Second", "children": [{"name": "Extra", "children": [{"name": "Deep"}]}]}]}
  ]})");
  ASSERT_EQ(roots.size(), 1u);
  GameObject* first = &roots[0]->transform().Find("Crate")->gameObject();
  GameObject* second = &roots[0]->transform().Find("Second")->gameObject();
  EXPECT_EQ(first->transform().localPosition(), (engine::Vector3{5, 0, 0}));
  EXPECT_FALSE(first->transform().Find("Lid")->gameObject().activeSelf());
  const auto* f = first->GetComponent<Fields>();
  EXPECT_EQ(f->i, 9);
  EXPECT_EQ(f->peer.get(), second->GetComponent<Fields>());
  // The prefab's own reference points into each copy.
  EXPECT_EQ(f->object.get(), &first->transform().Find("Lid")->gameObject());
  EXPECT_EQ(second->GetComponent<Fields>()->object.get(), &second->transform().Find("Lid")->gameObject());
  EXPECT_NE(second->transform().Find("Extra/Deep"), nullptr);
}

// A key given twice counts once, with its last value; an entry's keys are
// taken in name order, so children's fields arrive before their parent's.
TEST_F(SceneLoaderTest, RepeatedKeysAndTheOrderFieldsArriveIn) {
  std::vector<std::string> seen;
  Order::seen = &seen;
  const auto roots = Load(R"({"objects": [
    {"name": "A", "name": "Parent",
     "components": [{"type": "Order", "fields": {"mark": "parent"}}],
     "children": [{"name": "Kid", "components": [{"type": "Order", "fields": {"mark": "kid-1", "mark": "kid"}}]}]},
    {"name": "B", "components": [{"type": "Order", "fields": {"mark": "b"}}]}
  ]})");
  Order::seen = nullptr;
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "Parent");
  EXPECT_EQ(seen, (std::vector<std::string>{"kid", "parent", "b"}));
}

}  // namespace
