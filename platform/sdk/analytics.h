// The analytics SDK as the game uses it: events by name, with or without an
// ordered list of text and number parameters; events about an ad also name
// the placement that asked for it.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double, int64_t> value;

  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  // An event about an ad: the same, with the placement that asked for the ad
  // (the name of the operation, e.g. "on_GP_AD"). An SDK without placements drops it.
  virtual void LogAdEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                          const std::string& /*placement*/) {
    LogEvent(name, parameters);
  }
};

}  // namespace engine
