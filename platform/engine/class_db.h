// The class database: for every registered class its name, base, factory,
// scene-set fields, named operations and named routines. Scene files,
// buttons, animation and zone events, delayed calls and StartCoroutine(name)
// all reach behaviours through it.
//
// Each class lists its names in one static function beside the class:
//
//   static void Bind(ClassBuilder<GameController>& c) {
//     c.field("DEFAULTTRUCK", &GameController::DEFAULTTRUCK);
//     c.op("OnPauseTap", &GameController::OnPauseTap, "pauses the level");
//     c.routine("Fuelfilling", &GameController::Fuelfilling);
//   }
//
// and one function per layer registers the classes: db.Register<T, Base>("Name").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_traits.h"
#include "platform/engine/game_object.h"

namespace engine {

// ---------------------------------------------------------------------------
// Operation arguments

enum class ArgType { None, Int, Float, Bool, String, Object };

const char* ArgTypeName(ArgType t);

struct Arg {
  std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>> value;

  Arg() = default;
  Arg(int v) : value(v) {}
  Arg(float v) : value(v) {}
  Arg(bool v) : value(v) {}
  Arg(std::string v) : value(std::move(v)) {}
  Arg(const char* v) : value(std::string(v)) {}
  Arg(GameObject* v) : value(Ref<GameObject>(v)) {}
  Arg(Ref<GameObject> v) : value(std::move(v)) {}

  ArgType type() const { return static_cast<ArgType>(value.index()); }
};

template <class A>
constexpr ArgType ArgTypeOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, int>)
    return ArgType::Int;
  else if constexpr (std::is_same_v<D, float>)
    return ArgType::Float;
  else if constexpr (std::is_same_v<D, bool>)
    return ArgType::Bool;
  else if constexpr (std::is_same_v<D, std::string>)
    return ArgType::String;
  else if constexpr (std::is_same_v<D, GameObject*> || std::is_same_v<D, Ref<GameObject>>)
    return ArgType::Object;
  else
    static_assert(sizeof(A) == 0, "operations take no argument or one int, float, bool, string or object");
}

template <class A>
decltype(auto) ArgValue(const Arg& a) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, GameObject*>)
    return std::get<Ref<GameObject>>(a.value).get();
  else
    return std::get<D>(a.value);
}

// ---------------------------------------------------------------------------
// Class entries

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::string description;
  std::function<void(Component&, const FieldSource&)> set;
  std::function<void(Component&, const RemapTable&)> remap;  // empty when it holds no reference
};

struct OpInfo {
  std::string name;
  ArgType arg = ArgType::None;
  std::string description;
  std::function<void(Component&, const Arg&)> call;
};

struct RoutineInfo {
  std::string name;
  std::string description;
  std::function<Routine(Component&)> start;
};

struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  std::type_index type = typeid(void);
  unsigned hooks = 0;
  std::function<std::unique_ptr<Component>()> create;                 // empty for abstract classes
  std::function<std::unique_ptr<Component>(const Component&)> clone;  // copy of a component
  std::map<std::string, FieldInfo, std::less<>> fields;
  std::map<std::string, std::vector<OpInfo>, std::less<>> ops;
  std::map<std::string, RoutineInfo, std::less<>> routines;

  bool IsA(const ClassInfo& other) const;
  const FieldInfo* FindField(std::string_view n) const;
  // The overload taking `arg`, searching base classes too; null when absent.
  const OpInfo* FindOp(std::string_view n, ArgType arg) const;
  // Every overload of the name, own class first.
  std::vector<const OpInfo*> FindOps(std::string_view n) const;
  const RoutineInfo* FindRoutine(std::string_view n) const;
  // Visits every field of the class and its bases.
  void ForEachField(const std::function<void(const FieldInfo&)>& f) const;
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class M>
  ClassBuilder& field(std::string name, M T::*member, std::string description = {}) {
    FieldInfo f;
    f.name = name;
    f.typeName = FieldTraits<M>::kName;
    f.description = std::move(description);
    f.set = [member](Component& c, const FieldSource& s) { FieldTraits<M>::FromJson(static_cast<T&>(c).*member, s); };
    if constexpr (requires(M & m, const RemapTable& t) { FieldTraits<M>::Remap(m, t); })
      f.remap = [member](Component& c, const RemapTable& t) { FieldTraits<M>::Remap(static_cast<T&>(c).*member, t); };
    info_.fields[name] = std::move(f);
    return *this;
  }

  // A field set through a setter instead of a member (the setter may be inherited).
  template <class C, class V>
  requires std::is_base_of_v<C, T> ClassBuilder& property(std::string name, void (C::*setter)(V),
                                                          std::string description = {}) {
    using D = std::decay_t<V>;
    FieldInfo f;
    f.name = name;
    f.typeName = FieldTraits<D>::kName;
    f.description = std::move(description);
    f.set = [setter](Component& c, const FieldSource& s) {
      D v{};
      FieldTraits<D>::FromJson(v, s);
      (static_cast<T&>(c).*setter)(std::move(v));
    };
    info_.fields[name] = std::move(f);
    return *this;
  }

  template <class C>
  requires std::is_base_of_v<C, T> ClassBuilder& op(std::string name, void (C::*method)(),
                                                    std::string description = {}) {
    Add(OpInfo{name, ArgType::None, std::move(description),
               [method](Component& c, const Arg&) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }

  template <class C, class A>
  requires std::is_base_of_v<C, T> ClassBuilder& op(std::string name, void (C::*method)(A),
                                                    std::string description = {}) {
    Add(OpInfo{name, ArgTypeOf<A>(), std::move(description),
               [method](Component& c, const Arg& a) { (static_cast<T&>(c).*method)(ArgValue<A>(a)); }});
    return *this;
  }

  template <class C>
  requires std::is_base_of_v<C, T> ClassBuilder& routine(std::string name, Routine (C::*method)(),
                                                         std::string description = {}) {
    info_.routines[name] =
        RoutineInfo{name, std::move(description), [method](Component& c) { return (static_cast<T&>(c).*method)(); }};
    return *this;
  }

 private:
  void Add(OpInfo op) {
    auto& list = info_.ops[op.name];
    std::erase_if(list, [&](const OpInfo& o) { return o.arg == op.arg; });
    list.push_back(std::move(op));
  }
  ClassInfo& info_;
};

template <class T>
concept HasBind = requires(ClassBuilder<T>& c) {
  T::Bind(c);
};

class ClassDb {
 public:
  // Registers T under `name`, deriving from the already registered Base.
  // A name or a type registered twice is refused (std::logic_error), so
  // entries, once handed out, stay valid.
  template <class T, class Base = void>
  ClassInfo& Register(std::string name) {
    RefuseDuplicate(name, typeid(T));
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = typeid(T);
    info->hooks = HookBitsOf<T>();
    if constexpr (!std::is_void_v<Base>) {
      static_assert(std::is_base_of_v<Base, T>);
      info->base = Find<Base>();
      if (!info->base) throw std::logic_error("class " + name + " registered before its base");
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info->create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
      info->clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
    if constexpr (HasBind<T>) {
      ClassBuilder<T> builder(*info);
      T::Bind(builder);
    }
    ClassInfo& ref = *info;
    byType_[typeid(T)] = &ref;
    byName_[name] = std::move(info);
    return ref;
  }

  const ClassInfo* Find(std::string_view name) const;
  template <class T>
  const ClassInfo* Find() const {
    auto it = byType_.find(typeid(T));
    return it == byType_.end() ? nullptr : it->second;
  }
  const ClassInfo* Find(const std::type_info& t) const;
  std::vector<const ClassInfo*> All() const;

 private:
  void RefuseDuplicate(const std::string& name, const std::type_info& type) const;
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, const ClassInfo*> byType_;
};

}  // namespace engine
