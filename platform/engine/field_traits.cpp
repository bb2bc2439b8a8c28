#include "platform/engine/field_traits.h"

#include <nlohmann/json.hpp>

#include "platform/engine/scene_loader.h"

namespace engine {

using nlohmann::json;

namespace {
const json& J(const void* p) { return *static_cast<const json*>(p); }
}  // namespace

void FieldSource::Fail(const std::string& what) const {
  throw SceneLoadError(ctx_->file() + ": " + where_ + ": " + what);
}

bool FieldSource::IsNull() const { return J(json_).is_null(); }
bool FieldSource::IsArray() const { return J(json_).is_array(); }
bool FieldSource::IsObject() const { return J(json_).is_object(); }
bool FieldSource::IsString() const { return J(json_).is_string(); }
bool FieldSource::IsNumber() const { return J(json_).is_number(); }
bool FieldSource::IsBool() const { return J(json_).is_boolean(); }

int FieldSource::AsInt() const {
  const json& j = J(json_);
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number_float() && j.get<double>() == static_cast<int>(j.get<double>()))
    return static_cast<int>(j.get<double>());
  if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
  Fail("expected an integer, got " + j.dump());
}

float FieldSource::AsFloat() const { return static_cast<float>(AsDouble()); }

double FieldSource::AsDouble() const {
  const json& j = J(json_);
  if (!j.is_number()) Fail("expected a number, got " + j.dump());
  return j.get<double>();
}

bool FieldSource::AsBool() const {
  const json& j = J(json_);
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return j.get<int>() != 0;
  Fail("expected true or false, got " + j.dump());
}

std::string FieldSource::AsString() const {
  const json& j = J(json_);
  if (j.is_string()) return j.get<std::string>();
  if (j.is_null()) return {};
  Fail("expected a string, got " + j.dump());
}

Vector3 FieldSource::AsVector3() const {
  const json& j = J(json_);
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    Fail("expected [x, y, z], got " + j.dump());
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

Quaternion FieldSource::AsRotation() const { return Quaternion::Euler(AsVector3()); }

Color FieldSource::AsColor() const {
  const json& j = J(json_);
  if (j.is_string()) {
    // "#rrggbb" or "#rrggbbaa"
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
      return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    bool numbers = true;
    for (const auto& v : j) numbers = numbers && v.is_number();
    if (numbers)
      return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
  }
  Fail("expected a colour [r, g, b(, a)] or \"#rrggbb\", got " + j.dump());
}

GameObject* FieldSource::AsObject() const {
  const json& j = J(json_);
  if (j.is_null()) return nullptr;
  if (!j.is_string()) Fail("expected an object id, got " + j.dump());
  return ctx_->Resolve(j.get<std::string>(), where_);
}

size_t FieldSource::Size() const { return J(json_).size(); }

FieldSource FieldSource::At(size_t i) const {
  return FieldSource(&J(json_).at(i), ctx_, where_ + "[" + std::to_string(i) + "]");
}

bool FieldSource::Has(const std::string& key) const { return J(json_).is_object() && J(json_).contains(key); }

FieldSource FieldSource::operator[](const std::string& key) const {
  if (!Has(key)) Fail("missing '" + key + "'");
  return FieldSource(&J(json_).at(key), ctx_, where_ + "." + key);
}

std::vector<std::string> FieldSource::Keys() const {
  std::vector<std::string> out;
  if (J(json_).is_object())
    for (const auto& [k, v] : J(json_).items()) out.push_back(k);
  return out;
}

}  // namespace engine
