// Settings: values the game allows to change without a rebuild (passwords,
// default keys, simulated SDK behaviour, folders). Read from JSON files under
// assets/settings/, with "key=value" overrides from the command line. Nested
// objects are addressed with dotted keys ("ads.sdkKey").
//
// Files and overrides come from outside, so reading them is bounded: a file
// is at most kMaxFileBytes, a value nests at most kMaxDepth arrays and
// objects deep, and nothing is walked or written out recursively beyond
// that. Once the known settings are given (SetKnown), a key that is not one
// of them, or a value of the wrong type or outside its range, is refused
// with one error line and nothing of that file or override is taken.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SettingType { Bool, Int, Number, Text, TextList };

// One known setting: what it holds and what it may hold.
struct SettingRule {
  std::string_view name;  // dotted key: "web.timeoutSeconds"
  SettingType type;
  // Int, Number: the smallest and largest value; Text: the fewest and most
  // bytes; TextList: the fewest and most entries. Bool ignores them.
  double min = 0;
  double max = 0;
  // What the game uses when the key is absent, as JSON text; empty when
  // absence has a meaning of its own (the description says which).
  std::string_view defaultValue;
  std::string_view description;  // one line
  // Text only: the allowed values, "a|b|c"; empty allows any text.
  std::string_view choices = {};
  bool secret = false;  // never shown: not its default, not a refused value
};

const char* SettingTypeName(SettingType type);
// What a setting may hold: "true or false", "1 to 16384", "1 to 255 bytes",
// "one of a, b", "0 to 100 texts".
std::string SettingRangeText(const SettingRule& rule);

class Settings {
 public:
  static constexpr int kMaxDepth = 100;
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

  // The settings that may be given from now on; the table must outlive this
  // object (a static table). unknownHint is added to the line that refuses
  // an unknown key (where the list of settings can be seen).
  void SetKnown(std::span<const SettingRule> known, std::string unknownHint = {});
  std::span<const SettingRule> known() const { return known_; }
  // The known setting of that name, or null.
  const SettingRule* FindKnown(std::string_view key) const;

  // Merges a JSON object from a file; returns an error text naming the file,
  // or empty. On an error nothing of the file is merged.
  std::string LoadFile(const std::filesystem::path& file);
  // The same for text already in memory; label names it in errors.
  std::string LoadText(std::string_view text, const std::string& label);
  // "key=value"; the value is parsed as JSON when it parses (and the setting
  // is not text), else taken as text. Returns an error text, or empty.
  std::string ApplyOverride(std::string_view assignment);
  // For the game's own code and tests: never refused. A value that is not
  // JSON, or nests too deep, is stored as text.
  void Set(const std::string& key, const std::string& jsonValue);

  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  // fallback also when the value is not a whole number inside int's range.
  int GetInt(const std::string& key, int fallback = 0) const;
  double GetDouble(const std::string& key, double fallback = 0) const;
  bool GetBool(const std::string& key, bool fallback = false) const;
  std::vector<std::string> GetStringList(const std::string& key) const;
  // The raw JSON text of a value (arrays included; objects are flattened
  // into their dotted keys).
  std::optional<std::string> GetJson(const std::string& key) const;

 private:
  std::span<const SettingRule> known_;
  std::string unknownHint_;
  std::map<std::string, std::string> values_;  // dotted key -> JSON text of a value that is not an object
};

}  // namespace engine
