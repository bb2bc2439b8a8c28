#include "platform/engine/scene_loader.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "platform/engine/engine_internal.h"
#include "platform/engine/file_text.h"
#include "platform/engine/json_events.h"

namespace engine {

GameObject* LoadContext::Resolve(const std::string& reference, const std::string& where) const {
  auto fail = [&](const std::string& what) -> GameObject* { throw SceneLoadError(file_ + ": " + where + ": " + what); };
  if (reference.rfind("prefab:", 0) == 0) {
    GameObject* res = engine_.LoadResource(reference.substr(7));
    if (!res) return fail("unknown prefab '" + reference.substr(7) + "'");
    return res;
  }
  if (!reference.empty() && reference[0] == '/') {
    const std::string path = reference.substr(1);
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (GameObject* r : roots) {
      if (r->name() != rootName) continue;
      if (slash == std::string::npos) return r;
      if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return fail("no object at path '" + reference + "'");
  }
  GameObject* object = ids.Find(reference);
  if (!object) return fail("unknown object id '" + reference + "'");
  return object;
}

namespace {

// Where an error is reported, in pieces that outlive the load ("file",
// "object entry", "object 'NAME'" ...), joined only for a message.
class Place {
 public:
  Place(std::initializer_list<std::string_view> parts) { Add(parts); }
  Place With(std::initializer_list<std::string_view> more) const {
    Place out = *this;
    out.Add(more);
    return out;
  }
  std::string str() const {
    std::string out;
    for (size_t i = 0; i < size_; ++i) out += parts_[i];
    return out;
  }
  FieldSource Source(const SceneValue& v, LoadContext& ctx) const {
    return FieldSource(v, &ctx, {parts_[0], parts_[1], parts_[2], parts_[3], parts_[4], parts_[5], parts_[6], parts_[7]});
  }

 private:
  void Add(std::initializer_list<std::string_view> more) {
    for (std::string_view p : more)
      if (size_ < parts_.size()) parts_[size_++] = p;
  }
  std::array<std::string_view, FieldSource::kWhereParts> parts_{};
  size_t size_ = 0;
};

Place ObjectPlace(std::string_view name) { return {"object '", name, "'"}; }

// The keys of an object entry.
enum class EntryKey { Other, Id, Name, Prefab, Tag, Active, Position, Rotation, Scale, Components, Children, Overrides };

EntryKey EntryKeyOf(std::string_view k) {
  if (k.empty()) return EntryKey::Other;
  const auto is = [&](const auto& name, EntryKey key) { return IsKey(k, name) ? key : EntryKey::Other; };
  switch (k[0]) {
    case 'a':
      return is("active", EntryKey::Active);
    case 'c':
      return k.size() == 8 ? is("children", EntryKey::Children) : is("components", EntryKey::Components);
    case 'i':
      return is("id", EntryKey::Id);
    case 'n':
      return is("name", EntryKey::Name);
    case 'o':
      return is("overrides", EntryKey::Overrides);
    case 'p':
      return k.size() == 6 ? is("prefab", EntryKey::Prefab) : is("position", EntryKey::Position);
    case 'r':
      return is("rotation", EntryKey::Rotation);
    case 's':
      return is("scale", EntryKey::Scale);
    case 't':
      return is("tag", EntryKey::Tag);
    default:
      return EntryKey::Other;
  }
}

// Messages join texts and views (C++20 has no std::string + std::string_view).
std::string operator+(const std::string& a, std::string_view b) { return a + std::string(b); }
std::string operator+(const char* a, std::string_view b) { return std::string(a) + std::string(b); }

// Field values waiting until every object of the file exists. The texts are
// in the kept arena.
struct PendingFields {
  Component* component;
  const SceneValue* fields;
  std::string_view object;  // the name in "object 'NAME'"
};
struct PendingOverrideFields {
  PendingFields fields;
  std::string_view path;  // " (path)"
};

class Builder {
 public:
  // `file` is the text being loaded; it outlives the builder.
  Builder(Engine& engine, LoadContext& ctx, Scene* scene, std::string_view file)
      : engine_(engine), ctx_(ctx), scene_(scene), file_(file) {}

  // Objects may nest this deep; the builder recurses once per level.
  static constexpr int kMaxDepth = 100;

  // Builds an object entry (and its children). Field values and overrides
  // are kept, to be applied once every object of the file exists; the rest
  // of the entry may be dropped on return. Keys are taken in name order.
  GameObject* Build(const SceneValue& entry, Transform* parent, const Place& parentWhere, int depth = 1) {
    if (!entry.is_object()) Fail(parentWhere, "an object entry must be a JSON object");
    if (depth > kMaxDepth) Fail(parentWhere, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    const Place entryWhere{"object entry"};
    const SceneValue *prefabValue = nullptr, *nameValue = nullptr, *idValue = nullptr;
    for (std::uint32_t i = 0; i < entry.count; ++i) {
      const EntryKey k = EntryKeyOf(entry.members[i].key.str());
      if (k == EntryKey::Prefab) prefabValue = &entry.members[i].value;
      if (k == EntryKey::Name) nameValue = &entry.members[i].value;
      if (k == EntryKey::Id) idValue = &entry.members[i].value;
    }
    const bool isInstance = prefabValue != nullptr;
    const std::string_view prefab = Text(prefabValue, "prefab", entryWhere);
    const std::string_view name = Lasting(Text(nameValue, "name", entryWhere, isInstance ? prefab : "GameObject"));
    const Place where = ObjectPlace(name);
    GameObject* obj = nullptr;
    if (isInstance) {
      GameObject* tmpl = engine_.LoadResource(std::string(prefab));
      if (!tmpl) Fail(where, "unknown prefab '" + prefab + "'");
      RemapTable table;
      obj = Parts(engine_).objects.CloneTree(*tmpl, parent, scene_, table);
      obj->SetName(std::string(name));
    } else {
      obj = Parts(engine_).objects.NewObject(std::string(name), scene_, parent, scene_ == nullptr);
    }
    if (!parent) ctx_.roots.push_back(obj);
    if (idValue) {
      const std::string_view id = Text(idValue, "id", where);
      if (!ctx_.ids.Add(Lasting(id), obj)) Fail(where, "duplicate id '" + id + "'");
    }
    for (std::uint32_t i = 0; i < entry.count; ++i) {
      const std::string_view key = entry.members[i].key.str();
      const SceneValue& value = entry.members[i].value;
      switch (EntryKeyOf(key)) {
        case EntryKey::Id:
        case EntryKey::Name:
        case EntryKey::Prefab:
          break;
        case EntryKey::Tag:
          obj->SetTag(std::string(Text(&value, "tag", where)));
          break;
        case EntryKey::Active:
          SetActiveFlag(*obj, where.With({".active"}).Source(value, ctx_).AsBool());
          break;
        case EntryKey::Position:
          obj->transform().SetLocalPosition(Vector(value, where.With({".position"})));
          break;
        case EntryKey::Rotation:
          obj->transform().SetLocalRotation(Quaternion::Euler(Vector(value, where.With({".rotation"}))));
          break;
        case EntryKey::Scale:
          obj->transform().SetLocalScale(Vector(value, where.With({".scale"})));
          break;
        case EntryKey::Components:
          AddComponents(*obj, value, name);
          break;
        case EntryKey::Children:
          if (!value.is_array()) Fail(where, "'children' must be a list");
          for (std::uint32_t c = 0; c < value.count; ++c) Build(value.items[c], &obj->transform(), where, depth + 1);
          break;
        case EntryKey::Overrides:
          overrides_.push_back({obj, Keep(value), name});
          break;
        case EntryKey::Other:
          Fail(where, "unknown key '" + key + "'");
      }
    }
    return obj;
  }

  void ApplyFields() {
    for (const auto& o : overrides_) ApplyOverrides(*o.object, *o.list, o.name);
    for (const auto& p : pending_) SetFields(*p.component, *p.fields, p.object, {});
    for (const auto& o : overrideFields_) SetFields(*o.fields.component, *o.fields.fields, o.fields.object, o.path);
  }

 private:
  struct Override {
    GameObject* object;
    const SceneValue* list;
    std::string_view name;
  };

  [[noreturn]] void Fail(const Place& where, const std::string& what) const {
    throw SceneLoadError(ctx_.file() + ": " + where.str() + ": " + what);
  }
  // The text of a value, or `fallback` when the key is absent (null); any
  // other JSON type is an error naming the key.
  std::string_view Text(const SceneValue* v, std::string_view key, const Place& where,
                        std::string_view fallback = {}) const {
    if (!v) return fallback;
    if (!v->is_string()) Fail(where, "'" + key + "' must be a string, got " + v->dump());
    return v->str();
  }
  std::string_view Text(const SceneValue& j, std::string_view key, const Place& where) const {
    return Text(j.Find(key), key, where);
  }
  // Text that lasts until the load ends: a view into the file as it is (most
  // names and ids), anything else (unescaped, or a literal) copied.
  std::string_view Lasting(std::string_view s) {
    const auto inFile = [&](const char* p) {
      return std::less_equal<>{}(file_.data(), p) && std::less_equal<>{}(p, file_.data() + file_.size());
    };
    if (s.empty() || (inFile(s.data()) && inFile(s.data() + s.size()))) return s;
    return kept_.Copy(s);
  }
  // A value read after the whole file is built; its contents are already in
  // the kept arena, the node itself is copied there.
  const SceneValue* Keep(const SceneValue& value) {
    SceneValue* copy = kept_.Make<SceneValue>(1);
    *copy = value;
    return copy;
  }
  // [x, y, z]; the field's location is spelled out only for an error.
  Vector3 Vector(const SceneValue& j, const Place& where) {
    if (j.is_array() && j.count == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number())
      return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return where.Source(j, ctx_).AsVector3();
  }
  const ClassInfo* FindClass(std::string_view type) {
    if (type == lastType_) return lastClass_;
    lastClass_ = engine_.classDb().Find(type);
    lastType_ = kept_.Copy(type);
    return lastClass_;
  }

  static void SetActiveFlag(GameObject& obj, bool active);

  void AddComponents(GameObject& obj, const SceneValue& list, std::string_view name) {
    const Place where = ObjectPlace(name);
    if (!list.is_array()) Fail(where, "'components' must be a list");
    for (std::uint32_t i = 0; i < list.count; ++i) {
      const SceneValue& entry = list.items[i];
      if (!entry.is_object() || !entry.contains("type")) Fail(where, "a component entry needs a \"type\"");
      const std::string_view type = Text(entry, "type", where);
      const ClassInfo* info = FindClass(type);
      if (!info) Fail(where, "unknown class '" + type + "'");
      Component* c = nullptr;
      if (type == "Transform") {
        c = &obj.transform();
      } else {
        if (!info->create) Fail(where, "class '" + type + "' cannot be created");
        c = obj.AddComponent(*info);
      }
      for (std::uint32_t m = 0; m < entry.count; ++m) {
        const std::string_view key = entry.members[m].key.str();
        const SceneValue& value = entry.members[m].value;
        if (IsKey(key, "type")) continue;
        if (IsKey(key, "enabled")) {
          if (auto* b = dynamic_cast<Behaviour*>(c))
            b->SetEnabled(where.With({".", type, ".enabled"}).Source(value, ctx_).AsBool());
        } else if (IsKey(key, "fields")) {
          if (!value.is_object()) Fail(where, "'fields' of " + type + " must be an object");
          pending_.push_back({c, Keep(value), name});
        } else {
          Fail(where, "component '" + type + "': unknown key '" + key + "'");
        }
      }
    }
  }

  // Fields given as an object set one field per member; a list or a single
  // value (possible in an override) is taken the way nlohmann iterates it:
  // items named by their index, or one item with an empty name.
  void SetFields(Component& c, const SceneValue& fields, std::string_view object, std::string_view suffix) {
    const ClassInfo* info = c.classInfo();
    const std::string_view cls = info ? std::string_view(info->name) : "?";
    auto set = [&](std::string_view key, const SceneValue& value) {
      const FieldInfo* f = info ? info->FindField(key) : nullptr;
      if (!f) Fail(ObjectPlace(object).With({suffix}), "class '" + cls + "' has no field '" + key + "'");
      f->set(c, FieldSource(value, &ctx_, {"object '", object, "'", suffix, ": ", cls, ".", key}));
    };
    if (fields.is_object()) {
      for (std::uint32_t i = 0; i < fields.count; ++i) set(fields.members[i].key.str(), fields.members[i].value);
    } else if (fields.is_array()) {
      for (std::uint32_t i = 0; i < fields.count; ++i) set(kept_.Copy(std::to_string(i)), fields.items[i]);
    } else if (!fields.is_null()) {
      set("", fields);
    }
  }

  void ApplyOverrides(GameObject& instance, const SceneValue& list, std::string_view name) {
    const Place where = ObjectPlace(name);
    if (!list.is_array()) Fail(where, "'overrides' must be a list");
    for (std::uint32_t i = 0; i < list.count; ++i) {
      const SceneValue& o = list.items[i];
      if (!o.is_object()) Fail(where, "an override must be a JSON object");
      const std::string_view path = Text(o, "path", where.With({": override"}));
      GameObject* target = &instance;
      if (!path.empty()) {
        Transform* t = instance.transform().Find(std::string(path));
        if (!t) Fail(where, "override path '" + path + "' not found in the prefab");
        target = &t->gameObject();
      }
      if (const SceneValue* active = o.Find("active"))
        SetActiveFlag(*target, where.With({".active"}).Source(*active, ctx_).AsBool());
      if (o.contains("type")) {
        const std::string_view type = Text(o, "type", where.With({": override"}));
        if (!FindClass(type)) Fail(where, "unknown class '" + type + "'");
        Component* c = target->GetComponent(type);
        if (!c) Fail(where, "override: object '" + target->name() + "' has no component '" + type + "'");
        if (const SceneValue* enabled = o.Find("enabled"))
          if (auto* b = dynamic_cast<Behaviour*>(c))
            b->SetEnabled(where.With({".enabled"}).Source(*enabled, ctx_).AsBool());
        if (const SceneValue* f = o.Find("fields"))
          overrideFields_.push_back({{c, f, name}, kept_.Copy(" (" + path + ")")});
      }
    }
  }

  Engine& engine_;
  LoadContext& ctx_;
  Scene* scene_;
  std::string_view file_;
  SceneArena kept_;  // names, field values and override lists, until applied
  std::vector<PendingFields> pending_;
  std::vector<Override> overrides_;
  std::vector<PendingOverrideFields> overrideFields_;  // applied after pending_
  std::string_view lastType_;
  const ClassInfo* lastClass_ = nullptr;

 public:
  SceneArena& kept() { return kept_; }
  // Room for the entries a text of this size can hold (an entry with a
  // component takes more than 64 bytes), so the lists never move while
  // they grow; memory only reserved is never touched.
  void Reserve(size_t textBytes) {
    const size_t entries = textBytes / 64;
    pending_.reserve(entries);
    ctx_.roots.reserve(entries);
    ctx_.ids.Reserve(entries);
  }
};

}  // namespace

void Builder::SetActiveFlag(GameObject& obj, bool active) {
  // Not yet in the live hierarchy, so no lifecycle runs here.
  if (obj.activeSelf() != active) obj.SetActive(active);
}

std::vector<GameObject*> SceneLoader::LoadFile(const std::filesystem::path& file, Scene* scene,
                                               const std::string& label) {
  const std::optional<FileText> in = FileText::Open(file);
  if (!in) throw SceneLoadError(label + ": cannot open file");
  return LoadText(in->text(), scene, label);
}

namespace {

// Splits a scene file's parse events: each entry of the top-level "objects"
// list becomes a value of its own, is built as soon as it ends and is then
// dropped, so the file is never held as one tree. Everything outside that
// list is only checked for its shape.
class EntryStream {
 public:
  explicit EntryStream(Builder& builder) : builder_(builder), values_(scratch_, builder.kept()) {}

  bool sawObjectList() const { return topIsObject_ && sawObjects_; }

  void Null() {
    Scalar([](SceneValueBuilder& v) { v.Null(); });
  }
  void Bool(bool b) {
    Scalar([b](SceneValueBuilder& v) { v.Bool(b); });
  }
  void Int(std::int64_t i) {
    Scalar([i](SceneValueBuilder& v) { v.Int(i); });
  }
  void Uint(std::uint64_t u) {
    Scalar([u](SceneValueBuilder& v) { v.Uint(u); });
  }
  void Float(double d) {
    Scalar([d](SceneValueBuilder& v) { v.Float(d); });
  }
  void String(std::string_view s, bool stable) {
    Scalar([&](SceneValueBuilder& v) { v.String(s, stable); });
  }
  void Key(std::string_view k, bool stable) {
    if (inEntry_)
      values_.Key(k, stable);
    else if (depth_ == 1)
      key_ = k;
  }
  void StartObject() {
    if (depth_ == 0) topIsObject_ = true;
    Open(true);
  }
  void StartArray() {
    if (!inEntry_ && depth_ == 1 && topIsObject_ && key_ == "objects") {
      inObjects_ = sawObjects_ = true;
      ++depth_;
      return;
    }
    Open(false);
  }
  void EndObject() { Close(true); }
  void EndArray() {
    if (depth_ == 2 && inObjects_ && !inEntry_) {
      inObjects_ = false;
      --depth_;
      return;
    }
    Close(false);
  }

 private:
  bool AtEntry() const { return depth_ == 2 && inObjects_ && !inEntry_; }
  template <class F>
  void Scalar(F f) {
    if (inEntry_) {
      f(values_);
    } else if (AtEntry()) {  // an entry that is not an object: the builder says so
      f(values_);
      Finish();
    }
  }
  void Open(bool object) {
    if (AtEntry()) inEntry_ = true;
    ++depth_;
    if (!inEntry_) return;
    if (object)
      values_.StartObject();
    else
      values_.StartArray();
  }
  void Close(bool object) {
    --depth_;
    if (!inEntry_) return;
    if (object)
      values_.EndObject();
    else
      values_.EndArray();
    if (values_.done()) Finish();
  }
  void Finish() {
    inEntry_ = false;
    builder_.Build(values_.root(), nullptr, Place{"file"});
    values_.Clear();
    scratch_.Reset();
  }

  Builder& builder_;
  SceneArena scratch_;  // the entry being read
  SceneValueBuilder values_;
  int depth_ = 0;
  bool topIsObject_ = false, inObjects_ = false, sawObjects_ = false, inEntry_ = false;
  std::string key_;
};

}  // namespace

std::vector<GameObject*> SceneLoader::LoadText(std::string_view text, Scene* scene, const std::string& label) {
  LoadContext ctx(engine_, label);
  Builder builder(engine_, ctx, scene, text);
  builder.Reserve(text.size());
  const auto discard = [&] {
    for (GameObject* root : ctx.roots) Parts(engine_).objects.Discard(*root);
  };
  try {
    EntryStream stream(builder);
    if (!ReadJsonEvents(text, stream)) throw SceneLoadError(label + ": not valid JSON");
    if (!stream.sawObjectList()) throw SceneLoadError(label + ": expected {\"objects\": [...]}");
    builder.ApplyFields();
  } catch (const SceneLoadError&) {
    discard();
    throw;
  } catch (const std::exception& e) {
    discard();
    throw SceneLoadError(label + ": " + e.what());
  }
  return ctx.roots;
}

}  // namespace engine
