// How scene data sets a field: FieldSource, a read-only view of one value
// in a scene file, and FieldTraits<T>, the conversion for each field type
// (with Remap for types that hold references, so that copies of a hierarchy
// point into the copy). A new field type gets a FieldTraits specialisation.
#pragma once

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_value.h"

namespace engine {

// Raised for a scene or prefab file that cannot be loaded; the text names the
// file, the object and the offending name.
class SceneLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadContext;

// A read-only view of one field value in a scene file. Conversions throw
// SceneLoadError with the field's location when the value has the wrong shape.
class FieldSource {
 public:
  // A view of an nlohmann::json value.
  FieldSource(const void* json, LoadContext* ctx, std::string where)
      : json_(json), ctx_(ctx), where_(std::move(where)) {}
  // A view of a value the scene loader read; the location is the
  // concatenation of `where`, whose texts outlive the view.
  static constexpr std::size_t kWhereParts = 8;
  FieldSource(const SceneValue& value, LoadContext* ctx, std::initializer_list<std::string_view> where);

  bool IsNull() const;
  bool IsArray() const;
  bool IsObject() const;
  bool IsString() const;
  bool IsNumber() const;
  bool IsBool() const;
  int AsInt() const;
  float AsFloat() const;
  double AsDouble() const;
  bool AsBool() const;
  std::string AsString() const;
  Vector3 AsVector3() const;
  Quaternion AsRotation() const;  // Euler degrees [x, y, z]
  Color AsColor() const;          // [r, g, b] or [r, g, b, a], 0..1
  // An object of the same file by id (or by path from a scene root when the
  // text starts with '/'); null for JSON null. Unknown ids are load errors.
  GameObject* AsObject() const;
  size_t Size() const;
  FieldSource At(size_t i) const;
  bool Has(const std::string& key) const;
  FieldSource operator[](const std::string& key) const;
  std::vector<std::string> Keys() const;

  LoadContext& context() const { return *ctx_; }
  const std::string& where() const;
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  FieldSource(const void* json, const SceneValue* value, LoadContext* ctx, std::string where)
      : json_(json), value_(value), ctx_(ctx), where_(std::move(where)) {}
  template <class F>
  decltype(auto) Visit(F&& f) const;

  const void* json_ = nullptr;         // nlohmann::json, or
  const SceneValue* value_ = nullptr;  // a value the loader read
  LoadContext* ctx_;
  mutable std::string where_;
  // The location in pieces, joined into where_ only when it is asked for.
  std::array<std::string_view, kWhereParts> whereParts_{};
};

// Maps objects of a copied template to their copies, so references inside a
// copied hierarchy point into the copy.
struct RemapTable {
  std::unordered_map<const Object*, Object*> map;
  template <class T>
  T* Find(T* original) const {
    auto it = map.find(original);
    return it == map.end() ? original : static_cast<T*>(it->second);
  }
};

template <class T, class Enable = void>
struct FieldTraits;  // FromJson(T&, const FieldSource&), Remap(T&, const RemapTable&), kName

template <>
struct FieldTraits<int> {
  static constexpr const char* kName = "int";
  static void FromJson(int& v, const FieldSource& s) { v = s.AsInt(); }
};
template <>
struct FieldTraits<float> {
  static constexpr const char* kName = "float";
  static void FromJson(float& v, const FieldSource& s) { v = s.AsFloat(); }
};
template <>
struct FieldTraits<double> {
  static constexpr const char* kName = "double";
  static void FromJson(double& v, const FieldSource& s) { v = s.AsDouble(); }
};
template <>
struct FieldTraits<bool> {
  static constexpr const char* kName = "bool";
  static void FromJson(bool& v, const FieldSource& s) { v = s.AsBool(); }
};
template <>
struct FieldTraits<std::string> {
  static constexpr const char* kName = "string";
  static void FromJson(std::string& v, const FieldSource& s) { v = s.AsString(); }
};
template <>
struct FieldTraits<Vector3> {
  static constexpr const char* kName = "Vector3";
  static void FromJson(Vector3& v, const FieldSource& s) { v = s.AsVector3(); }
};
template <>
struct FieldTraits<Quaternion> {
  static constexpr const char* kName = "Quaternion";
  static void FromJson(Quaternion& v, const FieldSource& s) { v = s.AsRotation(); }
};
template <>
struct FieldTraits<Color> {
  static constexpr const char* kName = "Color";
  static void FromJson(Color& v, const FieldSource& s) { v = s.AsColor(); }
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* kName = "enum";
  static void FromJson(E& v, const FieldSource& s) { v = static_cast<E>(s.AsInt()); }
};

template <>
struct FieldTraits<Ref<GameObject>> {
  static constexpr const char* kName = "object";
  static void FromJson(Ref<GameObject>& v, const FieldSource& s) { v = s.AsObject(); }
  static void Remap(Ref<GameObject>& v, const RemapTable& t) {
    if (v) v = t.Find(v.get());
  }
};

// A reference to a component of the referenced object (Transform included).
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr const char* kName = "component";
  static void FromJson(Ref<T>& v, const FieldSource& s) {
    GameObject* obj = s.AsObject();
    if (!obj) {
      v = nullptr;
      return;
    }
    T* c = obj->template GetComponent<T>();
    if (!c) s.Fail("object '" + obj->name() + "' has no component of the field's type");
    v = c;
  }
  static void Remap(Ref<T>& v, const RemapTable& t) {
    if (v) v = t.Find(v.get());
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr const char* kName = "list";
  static void FromJson(std::vector<T>& v, const FieldSource& s) {
    if (!s.IsArray()) s.Fail("expected an array");
    v.clear();
    v.resize(s.Size());
    for (size_t i = 0; i < v.size(); ++i) FieldTraits<T>::FromJson(v[i], s.At(i));
  }
  static void Remap(std::vector<T>& v, const RemapTable& t) {
    if constexpr (requires(T & x) { FieldTraits<T>::Remap(x, t); })
      for (auto& x : v) FieldTraits<T>::Remap(x, t);
  }
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
  static constexpr const char* kName = "array";
  static void FromJson(std::array<T, N>& v, const FieldSource& s) {
    if (!s.IsArray() || s.Size() > N) s.Fail("expected an array of at most " + std::to_string(N));
    for (size_t i = 0; i < s.Size(); ++i) FieldTraits<T>::FromJson(v[i], s.At(i));
  }
  static void Remap(std::array<T, N>& v, const RemapTable& t) {
    if constexpr (requires(T & x) { FieldTraits<T>::Remap(x, t); })
      for (auto& x : v) FieldTraits<T>::Remap(x, t);
  }
};

}  // namespace engine
