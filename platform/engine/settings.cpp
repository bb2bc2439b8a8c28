#include "platform/engine/settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {
void Flatten(const json& j, const std::string& prefix, std::map<std::string, std::string>& out) {
  if (!prefix.empty()) out[prefix] = j.dump();
  if (j.is_object())
    for (const auto& [k, v] : j.items()) Flatten(v, prefix.empty() ? k : prefix + "." + k, out);
}

std::optional<json> Parse(const std::map<std::string, std::string>& values, const std::string& key) {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return json::parse(it->second, nullptr, false);
}
}  // namespace

std::string Settings::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return "cannot open settings file " + file.string();
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return "settings file " + file.string() + " is not a JSON object";
  Flatten(j, "", values_);
  return {};
}

std::string Settings::ApplyOverride(const std::string& assignment) {
  const size_t eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) return "expected key=value, got '" + assignment + "'";
  const std::string key = assignment.substr(0, eq);
  const std::string value = assignment.substr(eq + 1);
  json parsed = json::parse(value, nullptr, false);
  Set(key, parsed.is_discarded() ? json(value).dump() : parsed.dump());
  return {};
}

void Settings::Set(const std::string& key, const std::string& jsonValue) {
  json j = json::parse(jsonValue, nullptr, false);
  if (j.is_discarded()) j = jsonValue;
  values_[key] = j.dump();
  Flatten(j, key, values_);
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
  auto j = Parse(values_, key);
  if (!j) return fallback;
  if (j->is_string()) return j->get<std::string>();
  return j->dump();
}

int Settings::GetInt(const std::string& key, int fallback) const {
  auto j = Parse(values_, key);
  return j && j->is_number() ? j->get<int>() : fallback;
}

double Settings::GetDouble(const std::string& key, double fallback) const {
  auto j = Parse(values_, key);
  return j && j->is_number() ? j->get<double>() : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) const {
  auto j = Parse(values_, key);
  return j && j->is_boolean() ? j->get<bool>() : fallback;
}

std::vector<std::string> Settings::GetStringList(const std::string& key) const {
  std::vector<std::string> out;
  auto j = Parse(values_, key);
  if (j && j->is_array())
    for (const auto& v : *j)
      if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

std::optional<std::string> Settings::GetJson(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
