// Test fixture: a fresh engine on the simulated clock with a captured log.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// Records the log; tests check quoted texts and can expect errors.
class LogCapture {
 public:
  explicit LogCapture(engine::Logger& log) : log_(log) {
    id_ = log.AddSink([this](const engine::LogEntry& e) { entries.push_back(e); });
  }
  ~LogCapture() { log_.RemoveSink(id_); }
  bool Contains(std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const auto& e) { return e.text.find(text) != std::string::npos; });
  }
  int Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const auto& e) { return e.text == text; }));
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : entries)
      if (e.level == engine::LogLevel::Error) out.push_back(e.text);
    return out;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.text);
    return out;
  }
  void Clear() { entries.clear(); }
  std::vector<engine::LogEntry> entries;

 private:
  engine::Logger& log_;
  int id_ = 0;
};

inline engine::EngineOptions TestOptions(std::filesystem::path assets = GAME_SOURCE_DIR "/assets") {
  engine::EngineOptions o;
  o.simulatedClock = true;
  o.frameStep = 1.0 / 60.0;
  o.seed = 7;
  o.assetsPath = std::move(assets);
  return o;
}

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine(TestOptions()), logs(engine.log()) {}
  engine::Engine engine;
  LogCapture logs;
};

}  // namespace testing_support
