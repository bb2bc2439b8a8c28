// Settings: values the game allows to change without a rebuild (passwords,
// default keys, simulated SDK behaviour, folders). Read from JSON files under
// assets/settings/, with "key=value" overrides from the command line. Nested
// objects are addressed with dotted keys ("ads.sdkKey").
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Settings {
 public:
  // Merges a JSON file; returns an error text, or empty on success.
  std::string LoadFile(const std::filesystem::path& file);
  // "key=value"; the value is parsed as JSON when it parses, else taken as text.
  std::string ApplyOverride(const std::string& assignment);
  void Set(const std::string& key, const std::string& jsonValue);

  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  int GetInt(const std::string& key, int fallback = 0) const;
  double GetDouble(const std::string& key, double fallback = 0) const;
  bool GetBool(const std::string& key, bool fallback = false) const;
  std::vector<std::string> GetStringList(const std::string& key) const;
  // The raw JSON text of a value (objects and arrays included).
  std::optional<std::string> GetJson(const std::string& key) const;

 private:
  std::map<std::string, std::string> values_;  // dotted key -> JSON text
};

}  // namespace engine
