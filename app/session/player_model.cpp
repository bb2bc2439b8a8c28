/*
 * Turns a JSON file into a PlayerModel and refuses what it does not know or what is out of range.
 * Fields() pairs each key with a reader, and ParsePlayerModel runs the reader of each key it
 * finds, so a field left out keeps its default. Readers return an error text, empty on success,
 * and each level puts its own name in front. Reading stops at the first error; fields read before
 * it are already in the model, so the model counts only when error is empty.
 */
#include "app/session/player_model.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/engine/quoted_text.h"
#include "platform/engine/small_file.h"

namespace game::app {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxModelBytes = 64 * 1024;
// The order is that of PlayerModel::modeWeights: ReadWeights puts the weight of name i at index i.
constexpr const char* kModes[] = {"CarT_Mode_", "BikeT_Mode_", "CarP_Mode_", "BikeP_Mode_"};

std::string Plain(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", x);
  return text;
}

// Reads one field into the model; returns what is wrong with the value, or empty.
using FieldReader = std::function<std::string(const json&, PlayerModel&)>;

// Both bounds are allowed, and out changes only when the value passes. The isfinite test is needed
// because NaN compares false with both bounds.
std::string ReadNumber(const json& v, double min, double max, double& out) {
  if (!v.is_number()) return "expects a number";
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < min || d > max)
    return "expects a number from " + Plain(min) + " to " + Plain(max);
  out = d;
  return {};
}

// The lambda copies the bounds and the member pointer, since it lives on in the table of Fields()
// after this call.
FieldReader Number(double min, double max, double PlayerModel::*field) {
  return [=](const json& v, PlayerModel& m) { return ReadNumber(v, min, max, m.*field); };
}

FieldReader Chance(double PlayerModel::*field) { return Number(0, 1, field); }

// An object of named numbers, each optional; unknown names are errors.
std::string ReadObject(const json& v, const std::vector<std::pair<const char*, std::function<std::string(const json&)>>>& keys) {
  if (!v.is_object()) return "expects an object";
  for (const auto& [key, value] : v.items()) {
    bool known = false;
    for (const auto& [name, read] : keys)
      if (key == name) {
        known = true;
        if (auto err = read(value); !err.empty()) return "." + key + " " + err;
      }
    if (!known) return "has an unknown field " + engine::Quoted(key);
  }
  return {};
}

FieldReader Spread(double limit, LogNormal PlayerModel::*field) {
  return [=](const json& v, PlayerModel& m) {
    // Works on a copy of the current values, so parts left out keep theirs and a failed read
    // changes nothing. The order test sees the merged result: with min 1 in the model, a lone
    // median of 0.5 passes its own range but is refused.
    LogNormal d = m.*field;
    auto err = ReadObject(v, {{"median", [&](const json& x) { return ReadNumber(x, 1e-3, limit, d.median); }},
                              {"spread", [&](const json& x) { return ReadNumber(x, 0, 3, d.spread); }},
                              {"min", [&](const json& x) { return ReadNumber(x, 0, limit, d.min); }},
                              {"max", [&](const json& x) { return ReadNumber(x, 0, limit, d.max); }}});
    if (err.empty() && !(d.min <= d.median && d.median <= d.max)) err = "needs min <= median <= max";
    if (err.empty()) m.*field = d;
    return err;
  };
}

// Replaces the whole set: a name left out weighs 0 and does not keep its earlier weight. For
// vehicleWeights, {"0": 3, "2": 1} gives 3, 0, 1. The weights are stored as given, not scaled to a
// sum of 1. N ties the names to the array, so lists of different length do not compile.
template <std::size_t N>
std::string ReadWeights(const json& v, const char* const (&names)[N], std::array<double, N>& out) {
  std::array<double, N> w{};
  auto err = [&] {
    std::vector<std::pair<const char*, std::function<std::string(const json&)>>> keys;
    // i is copied because each reader runs after the loop has ended; w is shared, and outlives the
    // readers.
    for (std::size_t i = 0; i < N; ++i)
      keys.push_back({names[i], [&w, i](const json& x) { return ReadNumber(x, 0, 1e6, w[i]); }});
    return ReadObject(v, keys);
  }();
  if (!err.empty()) return err;
  double sum = 0;
  for (double x : w) sum += x;
  // Catches an empty object as well as all zeros, which would leave nothing to choose from.
  if (sum <= 0) return "needs a weight above 0";
  out = w;
  return {};
}

constexpr const char* kVehicleTaps[] = {"0", "1", "2"};

const std::vector<std::pair<const char*, FieldReader>>& Fields() {
  // Built once, on the first call. A new model field needs an entry here, or its key is refused as
  // unknown.
  static const std::vector<std::pair<const char*, FieldReader>> fields = {
      {"reactionSeconds", Spread(60, &PlayerModel::reactionSeconds)},
      {"sessionMinutes", Spread(24 * 60, &PlayerModel::sessionMinutes)},
      {"rewardedAcceptance", Chance(&PlayerModel::rewardedAcceptance)},
      {"menuVideoChance", Chance(&PlayerModel::menuVideoChance)},
      {"modeWeights", [](const json& v, PlayerModel& m) { return ReadWeights(v, kModes, m.modeWeights); }},
      {"vehicleWeights", [](const json& v, PlayerModel& m) { return ReadWeights(v, kVehicleTaps, m.vehicleWeights); }},
      {"pausesPerMinute", Number(0, 60, &PlayerModel::pausesPerMinute)},
      {"pauseSeconds", Spread(3600, &PlayerModel::pauseSeconds)},
      {"menuFromPause", Chance(&PlayerModel::menuFromPause)},
      {"menuAfterLevel", Chance(&PlayerModel::menuAfterLevel)},
      {"restartsBeforeMenu",
       [](const json& v, PlayerModel& m) {
         // A value written as 3.0 is refused, as JSON reads it as a floating-point number. The
         // range is tested in 64 bits before narrowing to int, where 4294967296 could turn into 0
         // and pass.
         if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 100)
           return std::string("expects a whole number from 0 to 100");
         m.restartsBeforeMenu = v.get<int>();
         return std::string();
       }},
      {"giveUpLevelMinutes", Number(0.5, 120, &PlayerModel::giveUpLevelMinutes)},
      {"fatigue",
       [](const json& v, PlayerModel& m) {
         FatigueModel f = m.fatigue;
         // ReadNumber fills a double, so the count is read into one and tested for a fraction
         // afterwards: 2.5 lies within 1 to 1000 but is refused, while 3.0 is taken.
         double ads = f.fullscreenAds;
         auto err = ReadObject(v, {{"fullscreenAds", [&](const json& x) { return ReadNumber(x, 1, 1000, ads); }},
                                   {"windowMinutes", [&](const json& x) { return ReadNumber(x, 0.1, 600, f.windowMinutes); }},
                                   {"quitChance", [&](const json& x) { return ReadNumber(x, 0, 1, f.quitChance); }}});
         if (err.empty() && ads != std::floor(ads)) err = ".fullscreenAds expects a whole number";
         f.fullscreenAds = static_cast<int>(ads);
         if (err.empty()) m.fatigue = f;
         return err;
       }},
  };
  return fields;
}

}  // namespace

PlayerModelRead ParsePlayerModel(const std::string& text, const std::string& name) {
  PlayerModelRead out;
  // With exceptions off, bad JSON comes back as a discarded value, tested next.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    out.error = name + ": not valid JSON";
    return out;
  }
  if (!doc.is_object()) {
    out.error = name + ": expects an object of player-model fields";
    return out;
  }
  // The library keeps keys sorted, so with two bad fields the alphabetically first is reported,
  // not the first in the file.
  for (const auto& [key, value] : doc.items()) {
    if (key == "about") continue;  // free text for the reader
    const FieldReader* read = nullptr;
    for (const auto& [field, reader] : Fields())
      if (key == field) read = &reader;
    if (!read) {
      out.error = name + ": unknown field " + engine::Quoted(key) + " (assets/sessions/README.md lists them)";
      return out;
    }
    if (auto err = (*read)(value, out.model); !err.empty()) {
      out.error = name + ": " + key + " " + err;
      return out;
    }
  }
  return out;
}

PlayerModelRead ReadPlayerModel(const std::filesystem::path& file) {
  const std::string name = engine::Quoted(file.string(), 200);
  const engine::SmallFile read = engine::ReadSmallFile(file, kMaxModelBytes);
  // A file that cannot be read gives a default model with the error set.
  if (!read.error.empty()) return {{}, name + ": " + read.error};
  return ParsePlayerModel(read.text, name);
}

}  // namespace game::app
