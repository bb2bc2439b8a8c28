#include "platform/engine/log.h"

#include <cstdio>

namespace engine {

int Logger::AddSink(Sink sink) {
  sinks_.emplace_back(nextId_, std::move(sink));
  return nextId_++;
}

void Logger::RemoveSink(int id) {
  std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

void Logger::Write(LogLevel level, std::string_view text) {
  const LogEntry entry{level, clock_ ? clock_() : 0.0, std::string(text)};
  // A sink may add or remove sinks; work on a copy of the list.
  const auto sinks = sinks_;
  for (const auto& [id, sink] : sinks) sink(entry);
}

Logger::Sink Logger::StdoutSink() {
  return [](const LogEntry& e) {
    std::printf("%.3f %s\n", e.realtime, e.text.c_str());
    std::fflush(stdout);
  };
}

}  // namespace engine
