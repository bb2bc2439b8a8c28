// Analytics written as JSON lines, one record per event (analytics_record.h),
// appended to analytics.jsonl in the persistent data folder.
//
// - Each record is one write of one whole line to a file opened for
//   appending, so a killed game keeps every record it reported; a line that
//   a kill (or a full disk) cut short is ended with a newline before the next
//   session appends, so it stays a torn line of its own that readers skip
//   and count.
// - When a record would take the file past maxFileBytes, the file becomes
//   "analytics.<n>.jsonl" (n one more than the newest rotated file) and a new
//   one starts; only the keepFiles newest rotated files are kept, the older
//   ones are removed with a logged line.
// - EndSession() writes "hs_session_end" with the seconds since launch, so
//   a session's length is known even when its last event came long before.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/analytics.h"
#include "platform/sdk/analytics_record.h"

namespace engine {

// Where the player is when an event is logged.
struct AnalyticsPlace {
  std::string scene;
  std::optional<std::string> mode;
  std::optional<int64_t> level;
};

struct JsonlAnalyticsOptions {
  std::filesystem::path file;               // empty: every event is dropped (reported once)
  std::function<double()> clock;            // real seconds since launch; none: 0
  std::function<AnalyticsPlace()> place;    // none: every field empty
  std::string version;                      // the game's version
  std::string session;                      // empty: a new random id
  std::optional<std::chrono::system_clock::time_point> launchUtc;  // none: now
  uint64_t maxFileBytes = 4u << 20;
  int keepFiles = 8;
  std::function<void(const std::string&)> errorLog;
  std::function<void(const std::string&)> infoLog;
};

class JsonlAnalytics final : public Analytics {
 public:
  explicit JsonlAnalytics(JsonlAnalyticsOptions options);

  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void LogAdEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                  const std::string& placement) override;

  // Writes "hs_session_end" once, if the session wrote anything.
  void EndSession();
  // The game supplies where the player is (the scene alone by default).
  void SetPlace(std::function<AnalyticsPlace()> place) { options_.place = std::move(place); }

  const std::filesystem::path& file() const { return options_.file; }
  const std::string& session() const { return options_.session; }
  // The time as the records give it: ISO 8601 in UTC with milliseconds.
  static std::string UtcText(std::chrono::system_clock::time_point time);

 private:
  AnalyticsRecord Record(const std::string& name, const std::vector<AnalyticsParameter>* parameters,
                         const std::string* placement) const;
  void Write(const AnalyticsRecord& record);
  void Append(const std::string& line);
  void EndTornLine();
  void Rotate();
  void Fail(const std::string& why);

  JsonlAnalyticsOptions options_;
  std::chrono::system_clock::time_point launchUtc_;
  bool started_ = false;  // the session wrote a record
  bool ended_ = false;
  bool checkedTail_ = false;
  bool reportedFailure_ = false;
};

// A new random session id: 32 hexadecimal digits.
std::string NewAnalyticsSession();

}  // namespace engine
