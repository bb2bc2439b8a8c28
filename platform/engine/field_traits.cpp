#include "platform/engine/field_traits.h"

#include <nlohmann/json.hpp>

#include "platform/engine/scene_loader.h"

namespace engine {

using nlohmann::json;

namespace {

// The conversions below are written once for both kinds of value (they
// answer the same queries).

template <class J>
int IntOf(const J& j, const FieldSource& s) {
  if (j.is_number_integer()) return j.template get<int>();
  if (j.is_number_float() && j.template get<double>() == static_cast<int>(j.template get<double>()))
    return static_cast<int>(j.template get<double>());
  if (j.is_boolean()) return j.template get<bool>() ? 1 : 0;
  s.Fail("expected an integer, got " + j.dump());
}

template <class J>
double DoubleOf(const J& j, const FieldSource& s) {
  if (!j.is_number()) s.Fail("expected a number, got " + j.dump());
  return j.template get<double>();
}

template <class J>
bool BoolOf(const J& j, const FieldSource& s) {
  if (j.is_boolean()) return j.template get<bool>();
  if (j.is_number_integer()) return j.template get<int>() != 0;
  s.Fail("expected true or false, got " + j.dump());
}

template <class J>
std::string StringOf(const J& j, const FieldSource& s) {
  if (j.is_string()) return j.template get<std::string>();
  if (j.is_null()) return {};
  s.Fail("expected a string, got " + j.dump());
}

template <class J>
Vector3 Vector3Of(const J& j, const FieldSource& s) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    s.Fail("expected [x, y, z], got " + j.dump());
  return {j[0].template get<float>(), j[1].template get<float>(), j[2].template get<float>()};
}

template <class J>
Color ColorOf(const J& j, const FieldSource& s) {
  if (j.is_string()) {
    // "#rrggbb" or "#rrggbbaa"
    const std::string text = j.template get<std::string>();
    if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
      auto byte = [&](size_t i) { return std::stoi(text.substr(i, 2), nullptr, 16) / 255.0f; };
      return {byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.0f};
    }
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    bool numbers = true;
    for (size_t i = 0; i < j.size(); ++i) numbers = numbers && j[i].is_number();
    if (numbers)
      return {j[0].template get<float>(), j[1].template get<float>(), j[2].template get<float>(),
              j.size() == 4 ? j[3].template get<float>() : 1.0f};
  }
  s.Fail("expected a colour [r, g, b(, a)] or \"#rrggbb\", got " + j.dump());
}

template <class J>
GameObject* ObjectOf(const J& j, const FieldSource& s) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) s.Fail("expected an object id, got " + j.dump());
  return s.context().Resolve(j.template get<std::string>(), s.where());
}

const SceneValue* Member(const SceneValue& v, const std::string& key) { return v.Find(key); }
const json* Member(const json& j, const std::string& key) {
  if (!j.is_object()) return nullptr;
  const auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

std::vector<std::string> KeysOf(const SceneValue& v) {
  std::vector<std::string> out;
  if (v.is_object())
    for (std::uint32_t i = 0; i < v.count; ++i) out.emplace_back(v.members[i].key.str());
  return out;
}
std::vector<std::string> KeysOf(const json& j) {
  std::vector<std::string> out;
  if (j.is_object())
    for (const auto& [k, v] : j.items()) out.push_back(k);
  return out;
}

}  // namespace

FieldSource::FieldSource(const SceneValue& value, LoadContext* ctx, std::initializer_list<std::string_view> where)
    : value_(&value), ctx_(ctx) {
  std::copy_n(where.begin(), std::min(where.size(), kWhereParts), whereParts_.begin());
}

template <class F>
decltype(auto) FieldSource::Visit(F&& f) const {
  if (value_) return f(*value_);
  return f(*static_cast<const json*>(json_));
}

const std::string& FieldSource::where() const {
  if (where_.empty())
    for (std::string_view part : whereParts_) where_ += part;
  return where_;
}

void FieldSource::Fail(const std::string& what) const {
  throw SceneLoadError(ctx_->file() + ": " + where() + ": " + what);
}

bool FieldSource::IsNull() const {
  return Visit([](const auto& j) { return j.is_null(); });
}
bool FieldSource::IsArray() const {
  return Visit([](const auto& j) { return j.is_array(); });
}
bool FieldSource::IsObject() const {
  return Visit([](const auto& j) { return j.is_object(); });
}
bool FieldSource::IsString() const {
  return Visit([](const auto& j) { return j.is_string(); });
}
bool FieldSource::IsNumber() const {
  return Visit([](const auto& j) { return j.is_number(); });
}
bool FieldSource::IsBool() const {
  return Visit([](const auto& j) { return j.is_boolean(); });
}

int FieldSource::AsInt() const {
  return Visit([this](const auto& j) { return IntOf(j, *this); });
}

float FieldSource::AsFloat() const { return static_cast<float>(AsDouble()); }

double FieldSource::AsDouble() const {
  return Visit([this](const auto& j) { return DoubleOf(j, *this); });
}

bool FieldSource::AsBool() const {
  return Visit([this](const auto& j) { return BoolOf(j, *this); });
}

std::string FieldSource::AsString() const {
  return Visit([this](const auto& j) { return StringOf(j, *this); });
}

Vector3 FieldSource::AsVector3() const {
  return Visit([this](const auto& j) { return Vector3Of(j, *this); });
}

Quaternion FieldSource::AsRotation() const { return Quaternion::Euler(AsVector3()); }

Color FieldSource::AsColor() const {
  return Visit([this](const auto& j) { return ColorOf(j, *this); });
}

GameObject* FieldSource::AsObject() const {
  return Visit([this](const auto& j) { return ObjectOf(j, *this); });
}

size_t FieldSource::Size() const {
  return Visit([](const auto& j) { return j.size(); });
}

FieldSource FieldSource::At(size_t i) const {
  std::string at = where() + "[" + std::to_string(i) + "]";
  if (value_) return FieldSource(nullptr, &value_->at(i), ctx_, std::move(at));
  return FieldSource(&static_cast<const json*>(json_)->at(i), ctx_, std::move(at));
}

bool FieldSource::Has(const std::string& key) const {
  return Visit([&](const auto& j) { return Member(j, key) != nullptr; });
}

FieldSource FieldSource::operator[](const std::string& key) const {
  if (!Has(key)) Fail("missing '" + key + "'");
  std::string at = where() + "." + key;
  if (value_) return FieldSource(nullptr, value_->Find(key), ctx_, std::move(at));
  return FieldSource(&static_cast<const json*>(json_)->at(key), ctx_, std::move(at));
}

std::vector<std::string> FieldSource::Keys() const {
  return Visit([](const auto& j) { return KeysOf(j); });
}

}  // namespace engine
