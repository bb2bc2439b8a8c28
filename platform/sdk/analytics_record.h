// One line of the analytics files: the event as the game logged it (its name
// and its ordered parameters, untouched) inside a record that says which run
// of the app wrote it, when, and where the player was. Written by
// JsonlAnalytics, read back by the ad report; both go through this file.
//
//   {"event":"ad_impression","session":"5f0c...","utc":"2027-01-04T18:30:12.500Z",
//    "time":12.5,"version":"1.0.0","placement":"on_GP_AD","scene":"Parking",
//    "mode":"CarP_Mode_","level":3,"parameters":{"ad_platform":"AppLovin",...}}
//
// "time" is real seconds since launch; "utc" is ISO 8601 with milliseconds.
// "placement" is there only for events about an ad; "mode" and "level" only
// when the game knows them; "parameters" only when the event has some.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/analytics.h"

namespace engine {

// The current analytics file in the persistent data folder.
inline constexpr const char* kAnalyticsFileName = "analytics.jsonl";

struct AnalyticsRecord {
  std::string event;
  std::string session;  // new at every launch; empty in files of older versions
  std::string utc;
  double time = 0;  // real seconds since launch
  std::string version;
  std::optional<std::string> placement;  // the operation that asked for the ad
  std::string scene;
  std::optional<std::string> mode;
  std::optional<int64_t> level;
  std::optional<std::vector<AnalyticsParameter>> parameters;

  // A parameter by name, or null.
  const AnalyticsParameter* Parameter(std::string_view name) const;
  // A parameter as a number (0 when absent or text) or as text (empty when absent or a number).
  double Number(std::string_view name) const;
  std::string Text(std::string_view name) const;
};

// The record as one JSON line, without the newline. Invalid UTF-8 is replaced, never thrown.
std::string FormatAnalyticsRecord(const AnalyticsRecord& record);

// A line back as a record; on failure the reason (and no record). `torn` is
// set when the line is the start of a record that was cut short.
struct ParsedAnalyticsLine {
  std::optional<AnalyticsRecord> record;
  std::string error;
  bool torn = false;
};
ParsedAnalyticsLine ParseAnalyticsLine(std::string_view line);

// Every record of one file, in order. Lines that are not records are skipped
// and reported: a torn line (a write cut short by a kill) is counted apart.
struct AnalyticsFileProblem {
  size_t line = 0;  // 1-based
  std::string what;
};
struct AnalyticsFileRead {
  std::vector<AnalyticsRecord> records;
  size_t tornLines = 0;
  std::vector<AnalyticsFileProblem> problems;  // torn lines included
  std::string error;                           // the file could not be read at all
};
AnalyticsFileRead ReadAnalyticsFile(const std::filesystem::path& file);

// The files of a data folder in the order they were written: the rotated
// ones ("analytics.<n>.jsonl", oldest first), then the current one.
std::vector<std::filesystem::path> AnalyticsFilesIn(const std::filesystem::path& folder);

// The rotated file with number n beside the current one.
std::filesystem::path RotatedAnalyticsFile(const std::filesystem::path& current, uint64_t n);

}  // namespace engine
