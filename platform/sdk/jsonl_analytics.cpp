#include "platform/sdk/jsonl_analytics.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace engine {

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file, Clock clock, ErrorLog errorLog)
    : file_(std::move(file)), clock_(std::move(clock)), errorLog_(std::move(errorLog)) {}

std::string JsonlAnalytics::FormatLine(const std::string& name, const std::vector<AnalyticsParameter>* parameters,
                                       double time) {
  nlohmann::ordered_json line;
  line["event"] = name;
  line["time"] = time;
  if (parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : *parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    line["parameters"] = std::move(params);
  }
  // Replace invalid UTF-8 rather than throw: an event is never worth a crash.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonlAnalytics::LogEvent(const std::string& name) { Append(FormatLine(name, nullptr, clock_ ? clock_() : 0)); }

void JsonlAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  Append(FormatLine(name, &parameters, clock_ ? clock_() : 0));
}

void JsonlAnalytics::Append(const std::string& line) {
  const auto fail = [&](const std::string& why) {
    if (reportedFailure_) return;
    reportedFailure_ = true;
    if (errorLog_) errorLog_("analytics: " + why + "; events are dropped");
  };
  if (file_.empty()) return fail("no data folder");
  std::FILE* f = std::fopen(file_.c_str(), "ab");
  if (!f) return fail("cannot open " + file_.string());
  const std::string text = line + "\n";
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) fail("cannot write " + file_.string());
}

}  // namespace engine
