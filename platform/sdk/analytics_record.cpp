/*
 * Turns analytics records into single JSON lines and back, and lists a folder's files in writing
 * order. A file is read line by line and each line is parsed on its own. The field helpers throw
 * on a value of the wrong type, and the line parser turns that into an error text, so a wrong
 * field costs its own line and reading goes on. Nothing is kept between calls.
 */
#include "platform/sdk/analytics_record.h"

#include <charconv>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// A missing key and an explicit null both give no value; any other type that is not text throws,
// which ParseAnalyticsLine reports as the line's error.
std::optional<std::string> OptionalText(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not text");
  return it->get<std::string>();
}

std::string Text(const Json& j, const char* key) { return OptionalText(j, key).value_or(""); }

std::vector<AnalyticsParameter> ParametersOf(const Json& j) {
  if (!j.is_object()) throw std::runtime_error("\"parameters\" is not an object");
  std::vector<AnalyticsParameter> out;
  for (const auto& [name, value] : j.items()) {
    // The integer test must come before the general number test, which also accepts integers: 3
    // stays an int64_t, while 3.0 becomes a double.
    if (value.is_string())
      out.emplace_back(name, value.get<std::string>());
    else if (value.is_number_integer())
      out.emplace_back(name, value.get<int64_t>());
    else if (value.is_number())
      out.emplace_back(name, value.get<double>());
    else
      throw std::runtime_error("parameter \"" + name + "\" is neither text nor a number");
  }
  return out;
}

}  // namespace

// Returns the first match. The pointer leads into this record's own list, so it is valid only
// while the record and that list stay unchanged.
const AnalyticsParameter* AnalyticsRecord::Parameter(std::string_view name) const {
  if (!parameters) return nullptr;
  for (const auto& p : *parameters)
    if (p.name == name) return &p;
  return nullptr;
}

double AnalyticsRecord::Number(std::string_view name) const {
  const AnalyticsParameter* p = Parameter(name);
  if (!p) return 0;
  if (const auto* d = std::get_if<double>(&p->value)) return *d;
  if (const auto* i = std::get_if<int64_t>(&p->value)) return static_cast<double>(*i);
  return 0;
}

std::string AnalyticsRecord::Text(std::string_view name) const {
  const AnalyticsParameter* p = Parameter(name);
  const auto* s = p ? std::get_if<std::string>(&p->value) : nullptr;
  return s ? *s : std::string();
}

std::string FormatAnalyticsRecord(const AnalyticsRecord& r) {
  Json line;
  line["event"] = r.event;
  line["session"] = r.session;
  line["utc"] = r.utc;
  line["time"] = r.time;
  line["version"] = r.version;
  if (r.placement) line["placement"] = *r.placement;
  line["scene"] = r.scene;
  if (r.mode) line["mode"] = *r.mode;
  if (r.level) line["level"] = *r.level;
  if (r.parameters) {
    Json params = Json::object();
    // Parameters keep their order because Json is the ordered variant. A repeated name overwrites
    // the earlier value, since an object holds one value per key.
    for (const auto& p : *r.parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    line["parameters"] = std::move(params);
  }
  // An indent of -1 keeps the output on one line, and newlines inside text are escaped, so a
  // record can't spill over into the next line.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

ParsedAnalyticsLine ParseAnalyticsLine(std::string_view line) {
  ParsedAnalyticsLine out;
  Json j;
  try {
    j = Json::parse(line);
  } catch (const Json::parse_error& e) {
    // A record cut short ends before its JSON does: the parser runs out of input.
    out.torn = !line.empty() && line.front() == '{' && e.byte >= line.size();
    out.error = out.torn ? "torn line (a write cut short)" : "not JSON";
    return out;
  }
  try {
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    const auto event = j.find("event");
    if (event == j.end() || !event->is_string() || event->get<std::string>().empty())
      throw std::runtime_error("no \"event\" name");
    AnalyticsRecord r;
    r.event = event->get<std::string>();
    r.session = Text(j, "session");
    r.utc = Text(j, "utc");
    if (auto t = j.find("time"); t != j.end()) {
      if (!t->is_number()) throw std::runtime_error("\"time\" is not a number");
      r.time = t->get<double>();
    }
    r.version = Text(j, "version");
    r.placement = OptionalText(j, "placement");
    r.scene = Text(j, "scene");
    r.mode = OptionalText(j, "mode");
    // A missing or null level stays unset, but 3.0 is refused because it is not stored as an
    // integer.
    if (auto l = j.find("level"); l != j.end() && !l->is_null()) {
      if (!l->is_number_integer()) throw std::runtime_error("\"level\" is not a whole number");
      r.level = l->get<int64_t>();
    }
    if (auto p = j.find("parameters"); p != j.end()) r.parameters = ParametersOf(*p);
    // Set only after every field has passed, so a failure halfway leaves no partial record.
    out.record = std::move(r);
  } catch (const std::exception& e) {
    out.error = std::string("not an analytics record: ") + e.what();
  }
  return out;
}

AnalyticsFileRead ReadAnalyticsFile(const std::filesystem::path& file) {
  AnalyticsFileRead out;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out.error = "cannot read " + file.string();
    return out;
  }
  // Blank lines are counted too, so a reported number matches the line's place in the file.
  size_t number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // The file is opened in binary mode, so a Windows line ending leaves its carriage return here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    ParsedAnalyticsLine parsed = ParseAnalyticsLine(line);
    if (parsed.record) {
      out.records.push_back(std::move(*parsed.record));
      continue;
    }
    if (parsed.torn) ++out.tornLines;
    out.problems.push_back({number, parsed.error});
  }
  return out;
}

std::filesystem::path RotatedAnalyticsFile(const std::filesystem::path& current, uint64_t n) {
  // For "analytics.jsonl" and n = 3 this gives "analytics.3.jsonl".
  return current.parent_path() /
         (current.stem().string() + "." + std::to_string(n) + current.extension().string());
}

std::vector<std::filesystem::path> AnalyticsFilesIn(const std::filesystem::path& folder) {
  const std::filesystem::path current = folder / kAnalyticsFileName;
  const std::string stem = current.stem().string() + ".", extension = current.extension().string();
  // Keyed by number so that 2 comes before 10; sorted as text, 10 would come first.
  std::map<uint64_t, std::filesystem::path> rotated;
  std::error_code ec;
  // With the error code, a folder that can't be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // The length test also keeps the subtraction below from wrapping: "analytics.jsonl" has 15
    // characters and passes both name tests by sharing one dot, but stem and extension need 16.
    if (name.size() <= stem.size() + extension.size() || !name.starts_with(stem) || !name.ends_with(extension))
      continue;
    const std::string_view digits(name.data() + stem.size(), name.size() - stem.size() - extension.size());
    uint64_t n = 0;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole middle part must be a number that fits: "12a" stops at the "a" and is left out.
    if (err == std::errc() && end == digits.data() + digits.size()) rotated[n] = entry.path();
  }
  std::vector<std::filesystem::path> out;
  for (auto& [n, path] : rotated) out.push_back(path);
  if (std::filesystem::exists(current, ec)) out.push_back(current);
  return out;
}

}  // namespace engine
