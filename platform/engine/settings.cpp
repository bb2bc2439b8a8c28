#include "platform/engine/settings.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/quoted_text.h"
#include "platform/engine/small_file.h"

namespace engine {

using nlohmann::json;

namespace {

// --- parsing text from outside

// Walks the parse events only to measure nesting, so that a value too deep
// is refused before any tree of it exists. Stops at the first problem.
class DepthCheck : public nlohmann::json_sax<json> {
 public:
  bool tooDeep = false;
  bool syntaxError = false;
  std::size_t syntaxAt = 0;  // the byte where the syntax error was met

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    syntaxError = true;
    syntaxAt = position;
    return false;
  }

 private:
  bool Enter() {
    if (++depth_ <= Settings::kMaxDepth) return true;
    tooDeep = true;
    return false;
  }
  bool Leave() {
    --depth_;
    return true;
  }
  int depth_ = 0;
};

std::string LineAndColumn(std::string_view text, std::size_t byte) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

struct Parsed {
  json value;
  std::string error;  // empty when value holds the text
};

// The text as JSON, refused when it is not JSON or nests too deep.
Parsed ParseBounded(std::string_view text) {
  DepthCheck check;
  json::sax_parse(text.begin(), text.end(), &check, json::input_format_t::json, true);
  if (check.tooDeep)
    return {json(), "nests arrays and objects deeper than " + std::to_string(Settings::kMaxDepth) + " levels"};
  if (check.syntaxError) return {json(), "is not valid JSON (" + LineAndColumn(text, check.syntaxAt) + ")"};
  return {json::parse(text.begin(), text.end(), nullptr, false), {}};
}

// A value for an error line: short, one line, ASCII.
std::string Shown(const json& value) {
  const std::string text = value.dump(-1, ' ', true, json::error_handler_t::replace);
  return text.size() > 60 ? text.substr(0, 60) + "..." : text;
}

std::string Number(double value) {
  if (std::floor(value) == value && std::fabs(value) < 1e18) return std::to_string(static_cast<long long>(value));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

bool IsChoice(std::string_view choices, std::string_view text) {
  while (!choices.empty()) {
    const std::size_t bar = choices.find('|');
    if (choices.substr(0, bar) == text) return true;
    if (bar == std::string_view::npos) break;
    choices.remove_prefix(bar + 1);
  }
  return false;
}

bool InRange(double value, const SettingRule& rule) { return value >= rule.min && value <= rule.max; }

// Empty when value suits rule, else the line that says what it must be.
std::string CheckValue(const SettingRule& rule, const json& value) {
  bool fits = false;
  const char* must = "";
  switch (rule.type) {
    case SettingType::Bool:
      fits = value.is_boolean();
      break;
    case SettingType::Int:
      must = "a whole number from ";
      fits = (value.is_number_integer() ||
              (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>())) &&
             InRange(value.get<double>(), rule);
      break;
    case SettingType::Number:
      must = "a number from ";
      fits = value.is_number() && InRange(value.get<double>(), rule);
      break;
    case SettingType::Text:
      must = rule.choices.empty() ? "text of " : "";
      fits = value.is_string() &&
             (rule.choices.empty() ? InRange(static_cast<double>(value.get_ref<const std::string&>().size()), rule)
                                   : IsChoice(rule.choices, value.get_ref<const std::string&>()));
      break;
    case SettingType::TextList:
      must = "a list of ";
      fits = value.is_array() && InRange(static_cast<double>(value.size()), rule);
      for (const auto& entry : value) fits = fits && entry.is_string();
      break;
  }
  if (fits) return {};
  return std::string(rule.name) + " must be " + must + SettingRangeText(rule) +
         (rule.secret ? std::string() : ", got " + Shown(value));
}

std::string Child(const std::string& prefix, const std::string& key) {
  return prefix.empty() ? key : prefix + "." + key;
}

// Stores every value that is not an object under its dotted key, walking
// with a stack of its own (the depth is already bounded; this keeps it so).
void Flatten(const json& root, const std::string& rootKey, std::map<std::string, std::string>& out) {
  std::vector<std::pair<std::string, const json*>> pending{{rootKey, &root}};
  while (!pending.empty()) {
    auto [key, node] = std::move(pending.back());
    pending.pop_back();
    if (node->is_object()) {
      for (const auto& [name, child] : node->items()) pending.emplace_back(Child(key, name), &child);
    } else {
      out[key] = node->dump(-1, ' ', false, json::error_handler_t::replace);
    }
  }
}

}  // namespace

const char* SettingTypeName(SettingType type) {
  switch (type) {
    case SettingType::Bool:
      return "bool";
    case SettingType::Int:
      return "int";
    case SettingType::Number:
      return "number";
    case SettingType::Text:
      return "text";
    case SettingType::TextList:
      return "text list";
  }
  return "?";
}

std::string SettingRangeText(const SettingRule& rule) {
  const std::string range = Number(rule.min) + " to " + Number(rule.max);
  switch (rule.type) {
    case SettingType::Bool:
      return "true or false";
    case SettingType::Int:
    case SettingType::Number:
      return range;
    case SettingType::Text: {
      if (rule.choices.empty()) return range + " bytes";
      std::string out = "one of ";
      for (const char c : rule.choices) out += c == '|' ? std::string(", ") : std::string(1, c);
      return out;
    }
    case SettingType::TextList:
      return range + " texts";
  }
  return range;
}

// --- known settings

void Settings::SetKnown(std::span<const SettingRule> known, std::string unknownHint) {
  known_ = known;
  unknownHint_ = std::move(unknownHint);
}

const SettingRule* Settings::FindKnown(std::string_view key) const {
  for (const SettingRule& rule : known_)
    if (rule.name == key) return &rule;
  return nullptr;
}

namespace {

bool IsGroup(std::span<const SettingRule> known, std::string_view key) {
  if (key.empty()) return true;
  for (const SettingRule& rule : known)
    if (rule.name.size() > key.size() && rule.name.starts_with(key) && rule.name[key.size()] == '.') return true;
  return false;
}

// Empty when every value under rootKey is a known setting of the right type
// and range, else the line for the first that is not.
std::string CheckKnown(const Settings& settings, const json& root, const std::string& rootKey,
                       const std::string& unknownHint) {
  if (settings.known().empty()) return {};
  std::vector<std::pair<std::string, const json*>> pending{{rootKey, &root}};
  while (!pending.empty()) {
    auto [key, node] = std::move(pending.back());
    pending.pop_back();
    if (const SettingRule* rule = settings.FindKnown(key)) {
      if (auto error = CheckValue(*rule, *node); !error.empty()) return error;
    } else if (IsGroup(settings.known(), key)) {
      if (!node->is_object()) return Quoted(key) + " is a group of settings, not one value";
      for (const auto& [name, child] : node->items()) pending.emplace_back(Child(key, name), &child);
    } else {
      return "unknown setting " + Quoted(key) + unknownHint;
    }
  }
  return {};
}

}  // namespace

// --- loading

std::string Settings::LoadFile(const std::filesystem::path& file) {
  const SmallFile read = ReadSmallFile(file, kMaxFileBytes);
  if (!read.error.empty()) return Quoted(file.string(), 200) + ": " + read.error;
  return LoadText(read.text, Quoted(file.string(), 200));
}

std::string Settings::LoadText(std::string_view text, const std::string& label) {
  if (text.size() > kMaxFileBytes)
    return label + ": is " + std::to_string(text.size()) + " bytes, over the limit of " + std::to_string(kMaxFileBytes);
  Parsed parsed = ParseBounded(text);
  if (!parsed.error.empty()) return label + ": " + parsed.error;
  if (!parsed.value.is_object()) return label + ": is not a JSON object ({\"key\": value, ...})";
  if (auto error = CheckKnown(*this, parsed.value, "", unknownHint_); !error.empty()) return label + ": " + error;
  Flatten(parsed.value, "", values_);
  return {};
}

std::string Settings::ApplyOverride(std::string_view assignment) {
  const std::size_t eq = assignment.find('=');
  if (eq == std::string_view::npos || eq == 0) return "expected key=value, got " + Quoted(assignment);
  const std::string key(assignment.substr(0, eq));
  const std::string_view text = assignment.substr(eq + 1);
  if (!IsValidUtf8(key)) return "the key " + Quoted(key) + " is not valid UTF-8";
  if (!IsValidUtf8(text)) return "the value of " + Quoted(key) + " is not valid UTF-8";
  if (!known_.empty() && !FindKnown(key) && !IsGroup(known_, key))
    return "unknown setting " + Quoted(key) + unknownHint_;

  const SettingRule* rule = FindKnown(key);
  Parsed parsed = ParseBounded(text);
  json value;
  if (parsed.error.empty() && !(rule && rule->type == SettingType::Text && !parsed.value.is_string())) {
    value = std::move(parsed.value);
  } else if (parsed.error.starts_with("nests") && !(rule && rule->type == SettingType::Text)) {
    return "the value of " + Quoted(key) + " " + parsed.error;
  } else {
    value = std::string(text);  // not JSON (or a text setting): the text itself
  }
  if (auto error = CheckKnown(*this, value, key, unknownHint_); !error.empty()) return error;
  Flatten(value, key, values_);
  return {};
}

void Settings::Set(const std::string& key, const std::string& jsonValue) {
  Parsed parsed = ParseBounded(jsonValue);
  Flatten(parsed.error.empty() ? parsed.value : json(jsonValue), key, values_);
}

// --- reading

namespace {

std::optional<json> Parse(const std::map<std::string, std::string>& values, const std::string& key) {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return json::parse(it->second, nullptr, false);
}

}  // namespace

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  json j = json::parse(it->second, nullptr, false);
  return j.is_string() ? j.get<std::string>() : it->second;
}

int Settings::GetInt(const std::string& key, int fallback) const {
  auto j = Parse(values_, key);
  if (!j || !j->is_number()) return fallback;
  if (j->is_number_unsigned())
    return j->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? j->get<int>()
                                                                                                 : fallback;
  if (j->is_number_integer()) {
    const auto v = j->get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? static_cast<int>(v)
                                                                                         : fallback;
  }
  const double v = j->get<double>();
  const bool fits = std::floor(v) == v && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  return fits ? static_cast<int>(v) : fallback;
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
