#include "platform/engine/scene_loader.h"

#include <deque>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "platform/engine/engine_internal.h"

namespace engine {

using nlohmann::json;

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
  auto it = ids.find(reference);
  if (it == ids.end()) return fail("unknown object id '" + reference + "'");
  return it->second;
}

namespace {

struct PendingFields {
  Component* component;
  const json* fields;
  std::string where;
};

class Builder {
 public:
  Builder(Engine& engine, LoadContext& ctx, Scene* scene) : engine_(engine), ctx_(ctx), scene_(scene) {}

  // Objects may nest this deep; the builder recurses once per level.
  static constexpr int kMaxDepth = 100;

  // Builds an object entry (and its children). The entry's field values and
  // overrides move into the builder, to be applied once every object of the
  // file exists; the rest of the entry may be dropped on return.
  GameObject* Build(json& entry, Transform* parent, const std::string& parentWhere, int depth = 1) {
    if (!entry.is_object()) Fail(parentWhere, "an object entry must be a JSON object");
    if (depth > kMaxDepth) Fail(parentWhere, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    const bool isInstance = entry.contains("prefab");
    const std::string prefab = Text(entry, "prefab", "object entry");
    const std::string name = Text(entry, "name", "object entry", isInstance ? prefab : "GameObject");
    const std::string where = "object '" + name + "'";
    GameObject* obj = nullptr;
    if (isInstance) {
      GameObject* tmpl = engine_.LoadResource(prefab);
      if (!tmpl) Fail(where, "unknown prefab '" + prefab + "'");
      RemapTable table;
      obj = Parts(engine_).objects.CloneTree(*tmpl, parent, scene_, table);
      obj->SetName(name);
      created_.push_back(obj);
    } else {
      obj = Parts(engine_).objects.NewObject(name, scene_, parent, scene_ == nullptr);
      created_.push_back(obj);
    }
    if (!parent) ctx_.roots.push_back(obj);
    if (entry.contains("id")) {
      const std::string id = Text(entry, "id", where);
      if (!ctx_.ids.emplace(id, obj).second) Fail(where, "duplicate id '" + id + "'");
    }
    for (auto item : entry.items()) {
      // A view: keys compare by length first.
      const std::string_view key = item.key();
      json& value = item.value();
      if (key == "id" || key == "name" || key == "prefab") continue;
      if (key == "tag")
        obj->SetTag(Text(entry, "tag", where));
      else if (key == "active")
        SetActiveFlag(*obj, Bool(value, where + ".active"));
      else if (key == "position")
        obj->transform().SetLocalPosition(Vector(value, where, ".position"));
      else if (key == "rotation")
        obj->transform().SetLocalRotation(Quaternion::Euler(Vector(value, where, ".rotation")));
      else if (key == "scale")
        obj->transform().SetLocalScale(Vector(value, where, ".scale"));
      else if (key == "components")
        AddComponents(*obj, value, where);
      else if (key == "children") {
        if (!value.is_array()) Fail(where, "'children' must be a list");
        for (auto& child : value) Build(child, &obj->transform(), where, depth + 1);
      } else if (key == "overrides") {
        overrides_.push_back({obj, Keep(value), where});
      } else {
        Fail(where, "unknown key '" + std::string(key) + "'");
      }
    }
    return obj;
  }

  void ApplyFields() {
    for (const auto& o : overrides_) ApplyOverrides(*o.object, *o.list, o.where);
    for (const auto& p : pending_) SetFields(*p.component, *p.fields, p.where);
  }

  const std::vector<GameObject*>& created() const { return created_; }

 private:
  struct Override {
    GameObject* object;
    const json* list;
    std::string where;
  };

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw SceneLoadError(ctx_.file() + ": " + where + ": " + what);
  }
  // The text under `key`, or `fallback` when the key is absent; any other
  // JSON type is an error naming the key.
  std::string Text(const json& j, const char* key, const std::string& where, const std::string& fallback = {}) const {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_string()) Fail(where, std::string("'") + key + "' must be a string, got " + it->dump());
    return it->get<std::string>();
  }
  // Moves a value that is read after the whole file is built into the builder.
  const json* Keep(json& value) {
    kept_.push_back(std::move(value));
    return &kept_.back();
  }
  // [x, y, z]; the field's location is spelled out only for an error.
  Vector3 Vector(const json& j, const std::string& where, const char* key) {
    if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number())
      return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return Source(j, where + key).AsVector3();
  }
  FieldSource Source(const json& j, const std::string& where) { return FieldSource(&j, &ctx_, where); }
  bool Bool(const json& j, const std::string& where) { return Source(j, where).AsBool(); }

  static void SetActiveFlag(GameObject& obj, bool active);

  void AddComponents(GameObject& obj, json& list, const std::string& where) {
    if (!list.is_array()) Fail(where, "'components' must be a list");
    for (auto& entry : list) {
      if (!entry.is_object() || !entry.contains("type")) Fail(where, "a component entry needs a \"type\"");
      const std::string type = Text(entry, "type", where);
      const ClassInfo* info = engine_.classDb().Find(type);
      if (!info) Fail(where, "unknown class '" + type + "'");
      Component* c = nullptr;
      if (type == "Transform") {
        c = &obj.transform();
      } else {
        if (!info->create) Fail(where, "class '" + type + "' cannot be created");
        c = obj.AddComponent(type);
      }
      for (auto item : entry.items()) {
        const std::string_view key = item.key();
        json& value = item.value();
        if (key == "type") continue;
        if (key == "enabled") {
          if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(Bool(value, where + "." + type + ".enabled"));
        } else if (key == "fields") {
          if (!value.is_object()) Fail(where, "'fields' of " + type + " must be an object");
          pending_.push_back({c, Keep(value), where});
        } else {
          Fail(where, "component '" + type + "': unknown key '" + std::string(key) + "'");
        }
      }
    }
  }

  void SetFields(Component& c, const json& fields, const std::string& where) {
    const ClassInfo* info = c.classInfo();
    const std::string cls = info ? info->name : "?";
    for (const auto& [key, value] : fields.items()) {
      const FieldInfo* f = info ? info->FindField(key) : nullptr;
      if (!f) Fail(where, "class '" + cls + "' has no field '" + key + "'");
      f->set(c, Source(value, where + ": " + cls + "." + key));
    }
  }

  void ApplyOverrides(GameObject& instance, const json& list, const std::string& where) {
    if (!list.is_array()) Fail(where, "'overrides' must be a list");
    for (const auto& o : list) {
      if (!o.is_object()) Fail(where, "an override must be a JSON object");
      const std::string path = Text(o, "path", where + ": override");
      GameObject* target = &instance;
      if (!path.empty()) {
        Transform* t = instance.transform().Find(path);
        if (!t) Fail(where, "override path '" + path + "' not found in the prefab");
        target = &t->gameObject();
      }
      if (o.contains("active")) SetActiveFlag(*target, Bool(o["active"], where + ".active"));
      if (o.contains("type")) {
        const std::string type = Text(o, "type", where + ": override");
        if (!engine_.classDb().Find(type)) Fail(where, "unknown class '" + type + "'");
        Component* c = target->GetComponent(type);
        if (!c) Fail(where, "override: object '" + target->name() + "' has no component '" + type + "'");
        if (o.contains("enabled"))
          if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(Bool(o["enabled"], where + ".enabled"));
        if (o.contains("fields")) pending_.push_back({c, &o["fields"], where + " (" + path + ")"});
      }
    }
  }

  Engine& engine_;
  LoadContext& ctx_;
  Scene* scene_;
  std::vector<GameObject*> created_;
  std::vector<PendingFields> pending_;
  std::vector<Override> overrides_;
  std::deque<json> kept_;  // field values and override lists, in place until applied
};

}  // namespace

void Builder::SetActiveFlag(GameObject& obj, bool active) {
  // Not yet in the live hierarchy, so no lifecycle runs here.
  if (obj.activeSelf() != active) obj.SetActive(active);
}

std::vector<GameObject*> SceneLoader::LoadFile(const std::filesystem::path& file, Scene* scene,
                                               const std::string& label) {
  std::ifstream in(file);
  if (!in) throw SceneLoadError(label + ": cannot open file");
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadText(ss.str(), scene, label);
}

namespace {

// Reads a scene file as a stream of parse events: each entry of the
// top-level "objects" list becomes a small JSON tree of its own, is built as
// soon as it ends and is then dropped, so the file is never held as one
// tree. Everything outside that list is only checked for its shape.
class EntryStream {
 public:
  using Dom = nlohmann::detail::json_sax_dom_parser<json>;
  explicit EntryStream(Builder& builder) : builder_(builder) {}

  bool sawObjectList() const { return topIsObject_ && sawObjects_; }

  bool null() { return Scalar([](Dom& d) { return d.null(); }); }
  bool boolean(bool v) { return Scalar([v](Dom& d) { return d.boolean(v); }); }
  bool number_integer(json::number_integer_t v) { return Scalar([v](Dom& d) { return d.number_integer(v); }); }
  bool number_unsigned(json::number_unsigned_t v) { return Scalar([v](Dom& d) { return d.number_unsigned(v); }); }
  bool number_float(json::number_float_t v, const json::string_t& text) {
    return Scalar([&](Dom& d) { return d.number_float(v, text); });
  }
  bool string(json::string_t& v) { return Scalar([&](Dom& d) { return d.string(v); }); }
  bool binary(json::binary_t& v) { return Scalar([&](Dom& d) { return d.binary(v); }); }
  bool key(json::string_t& k) {
    if (dom_) return dom_->key(k);
    if (depth_ == 1) key_ = k;
    return true;
  }
  bool start_object(std::size_t n) {
    if (depth_ == 0) topIsObject_ = true;
    return Open([n](Dom& d) { return d.start_object(n); });
  }
  bool end_object() {
    return Close([](Dom& d) { return d.end_object(); });
  }
  bool start_array(std::size_t n) {
    if (depth_ == 1 && topIsObject_ && key_ == "objects") {
      inObjects_ = sawObjects_ = true;
      ++depth_;
      return true;
    }
    return Open([n](Dom& d) { return d.start_array(n); });
  }
  bool end_array() {
    if (depth_ == 2 && inObjects_ && !dom_) {
      inObjects_ = false;
      --depth_;
      return true;
    }
    return Close([](Dom& d) { return d.end_array(); });
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  bool AtEntry() const { return depth_ == 2 && inObjects_ && !dom_; }
  template <class F>
  bool Scalar(F f) {
    if (dom_) return f(*dom_);
    if (AtEntry()) {  // an entry that is not an object: the builder says so
      json entry;
      Dom d(entry);
      f(d);
      builder_.Build(entry, nullptr, "file");
    }
    return true;
  }
  template <class F>
  bool Open(F f) {
    if (AtEntry()) {
      entry_ = json();
      dom_.emplace(entry_);
      entryDepth_ = depth_;
    }
    ++depth_;
    return dom_ ? f(*dom_) : true;
  }
  template <class F>
  bool Close(F f) {
    --depth_;
    if (!dom_) return true;
    const bool ok = f(*dom_);
    if (depth_ == entryDepth_) {
      dom_.reset();
      builder_.Build(entry_, nullptr, "file");
      entry_ = json();
    }
    return ok;
  }

  Builder& builder_;
  std::optional<Dom> dom_;  // the entry being read
  json entry_;
  int depth_ = 0, entryDepth_ = 0;
  bool topIsObject_ = false, inObjects_ = false, sawObjects_ = false;
  std::string key_;
};

}  // namespace

std::vector<GameObject*> SceneLoader::LoadText(const std::string& text, Scene* scene, const std::string& label) {
  LoadContext ctx(engine_, label);
  Builder builder(engine_, ctx, scene);
  const auto discard = [&] {
    for (GameObject* root : ctx.roots) Parts(engine_).objects.Discard(*root);
  };
  try {
    EntryStream stream(builder);
    if (!json::sax_parse(text, &stream)) throw SceneLoadError(label + ": not valid JSON");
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
