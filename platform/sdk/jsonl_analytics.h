// Analytics written as JSON lines, one event per line, appended to a file
// (analytics.jsonl in the persistent data folder):
//   {"event":"ad_impression","time":12.5,"parameters":{"ad_platform":"AppLovin","value":0.012}}
// "time" is real seconds since start; parameters keep their order and their
// type (text as strings, numbers as numbers). Each line is written and
// flushed when the event is logged, so a killed game keeps what it reported.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/analytics.h"

namespace engine {

class JsonlAnalytics final : public Analytics {
 public:
  using Clock = std::function<double()>;
  using ErrorLog = std::function<void(const std::string&)>;

  // An empty file path drops every event (reported once).
  JsonlAnalytics(std::filesystem::path file, Clock clock = {}, ErrorLog errorLog = {});

  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  const std::filesystem::path& file() const { return file_; }
  // One event as its JSON line (without the newline).
  static std::string FormatLine(const std::string& name, const std::vector<AnalyticsParameter>* parameters,
                                double time);

 private:
  void Append(const std::string& line);

  std::filesystem::path file_;
  Clock clock_;
  ErrorLog errorLog_;
  bool reportedFailure_ = false;
};

}  // namespace engine
