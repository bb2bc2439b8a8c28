// Assembles the game: an engine with every class registered, the services
// (store, device, web) provided, settings read. Used by the game executable
// and by end-to-end tests.
#pragma once

#include <chrono>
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
  // A reproducible run (a simulated player's session): the analytics
  // session id and launch time its records carry, and web answers settled
  // on the simulated clock (engine::WebPump::Settled) instead of paced to
  // the wall clock. Absent: a random id, the wall clock, paced answers.
  std::optional<std::string> analyticsSession;
  std::optional<std::chrono::system_clock::time_point> launchUtc;
  bool settledWeb = false;
};

struct Game {
  std::unique_ptr<engine::Engine> engine;
  std::vector<std::string> errors;  // problems met while setting up (already logged)
};

// The whole game: ReadSettings, PrepareGame and StartGame in one. Problems
// are in Game::errors.
Game CreateGame(const GameConfig& config);

// The settings the game runs with: the shipped files under the assets
// folder, then config.settingsFile, then config.overrides, each checked
// against the known settings. Only reads; returns the first problem as one
// line naming the file or flag, or empty.
std::string ReadSettings(const GameConfig& config, engine::Settings& settings);

// The part of setting up that only reads: the engine with these settings,
// its console sink, every class registered and the build list read. Nothing
// is written to disk and nothing is logged; problems are in Game::errors.
Game PrepareGame(const GameConfig& config, engine::Settings settings);

// The rest: the data folder and the store in it, the device, the SDKs,
// physics, tweens and the web client. Problems are logged and added to
// Game::errors.
void StartGame(Game& game, const GameConfig& config);

// The data folder: config.dataDir, else the settings' data.dir, else the
// platform's place for the app's data.
std::filesystem::path DataFolder(const GameConfig& config, const engine::Settings& settings);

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
