// Assembles the game: an engine with every class registered, the services
// (store, device, web) provided, settings read. Used by the game executable
// and by end-to-end tests.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace game::app {

struct GameConfig {
  bool headless = true;
  bool fixedStep = false;  // a window on the simulated clock: every frame is the same 1/60 s
  std::filesystem::path assetsPath = "assets";
  std::optional<std::filesystem::path> dataDir;  // default: the settings' data folder
  std::optional<std::filesystem::path> settingsFile;
  std::vector<std::string> overrides;  // "key=value"
  uint64_t seed = 1;
  bool logToStdout = true;
};

struct Game {
  std::unique_ptr<engine::Engine> engine;
  std::vector<std::string> errors;  // problems met while setting up (already logged)
};

Game CreateGame(const GameConfig& config);

// Closes the analytics session ("hs_session_end") when it goes out of scope,
// however the run ends.
class AnalyticsSessionEnd {
 public:
  explicit AnalyticsSessionEnd(engine::Engine& engine) : engine_(engine) {}
  ~AnalyticsSessionEnd();
  AnalyticsSessionEnd(const AnalyticsSessionEnd&) = delete;
  AnalyticsSessionEnd& operator=(const AnalyticsSessionEnd&) = delete;

 private:
  engine::Engine& engine_;
};

// Registers every class the scenes can name.
void RegisterAllTypes(engine::ClassDb& db);
// The same without the ad engine's classes (for tests that register those themselves).
void RegisterGameTypes(engine::ClassDb& db);

}  // namespace game::app
