// The debug console. Lines go to every sink in order; headless runs print
// them to standard output prefixed with the real time since start.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  double realtime;  // real seconds since start when logged
  std::string text;
};

class Logger {
 public:
  using Sink = std::function<void(const LogEntry&)>;
  using Clock = std::function<double()>;

  void SetClock(Clock clock) { clock_ = std::move(clock); }
  // Returns an id for RemoveSink.
  int AddSink(Sink sink);
  void RemoveSink(int id);

  void Log(std::string_view text) { Write(LogLevel::Info, text); }
  void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
  void LogError(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  // A sink that prints "<seconds with 3 decimals> <text>" to stdout.
  static Sink StdoutSink();

 private:
  Clock clock_;
  std::vector<std::pair<int, Sink>> sinks_;
  int nextId_ = 1;
};

}  // namespace engine
