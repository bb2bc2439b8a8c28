// The game executable; app/command_line.cpp lists its flags.
// Headless runs use the simulated clock and go as fast as the CPU allows
// (--fixed-step puts a window on that clock too);
// the debug console goes to standard output, one line per entry, prefixed
// with the real time since start. A bad command line, settings file or data
// folder ends the run before the game starts with one line and status 2.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "app/campaign.h"
#include "app/script_writer.h"
#include "app/command_line.h"
#include "app/from_launch.h"
#include "app/game_setup.h"
#include "app/known_settings.h"
#include "app/play_script.h"
#include "app/session/player_model.h"
#include "app/session/session_config.h"
#include "app/session/session_player.h"
#include "app/replay/replay_run.h"
#include "app/replay/replayer.h"
#include "app/replay/session_replay.h"
#include "app/window_layer.h"
#include "platform/device/device.h"
#include "platform/engine/quoted_text.h"
#include "platform/engine/small_file.h"
#include "platform/render/window_options.h"

namespace {

constexpr int kBadStart = 2;
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

int Refuse(const std::string& error) {
  std::fprintf(stderr, "game: %s\n", error.c_str());
  return kBadStart;
}

// The headless campaign of a mode: 0 only when every level was won.
int PlayCampaign(engine::Engine& e, const std::string& mode, bool fromLaunch) {
  game::app::CampaignOptions options;
  options.mode = mode;
  if (fromLaunch) options.enterFirstLevel = game::app::EnterFirstLevelThroughMenus;
  std::string error;
  const auto reports = game::app::RunCampaign(e, options, stdout, &error);
  if (!error.empty()) {
    std::fprintf(stderr, "game: --campaign %s: %s\n", mode.c_str(), error.c_str());
    return 1;
  }
  for (const auto& r : reports)
    if (r.outcome != game::app::LevelOutcome::Won || !game::app::PlayedFair(r)) return 1;
  return reports.empty() ? 1 : 0;
}

// One simulated player's session, from launch; its length is capped by --seconds.
int PlaySession(engine::Engine& e, game::app::PlayerModel model, uint64_t seed, std::optional<double> seconds) {
  if (seconds) model.sessionMinutes.max = std::min(model.sessionMinutes.max, *seconds / 60);
  model.sessionMinutes.min = std::min(model.sessionMinutes.min, model.sessionMinutes.max);
  game::app::RunSession(e, model, seed, stdout);
  return 0;
}

// A play script, read and parsed; empty when no --script is given.
std::string ReadScript(const std::optional<std::string>& file, game::app::PlayScript& script) {
  if (!file) return {};
  const engine::SmallFile read = engine::ReadSmallFile(*file, kMaxScriptBytes);
  if (!read.error.empty()) return "--script " + engine::Quoted(*file, 200) + ": " + read.error;
  if (auto err = script.Parse(read.text); !err.empty()) return "--script " + engine::Quoted(*file, 200) + ": " + err;
  return {};
}

int Run(int argc, char** argv) {
  game::app::CommandLine args;
  args.config.headless = false;
  if (auto err = game::app::ParseCommandLine({argv + 1, argv + argc}, args); !err.empty())
    return Refuse(err + " (--help lists the options)");
  if (args.help) {
    std::fputs(game::app::UsageText().c_str(), stdout);
    return 0;
  }
  if (args.helpSettings) {
    std::fputs(game::app::KnownSettingsText().c_str(), stdout);
    return 0;
  }

  // Everything the command line names is checked before anything is written.
  if (auto err = game::app::CheckCommandLine(args); !err.empty()) return Refuse(err);
  if (args.replay) {
    if (!args.config.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
      std::fprintf(stderr, "game: no display, replaying headless\n");
      args.config.headless = true;
    }
    return game::app::RunReplay(args);
  }
  game::app::PlayScript script;
  if (auto err = ReadScript(args.script, script); !err.empty()) return Refuse(err);
  if (!args.config.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    if (args.screenshot) return Refuse("--screenshot needs a display");
    std::fprintf(stderr, "game: no display, running headless\n");
    args.config.headless = true;
  }
  if (args.config.headless && args.screenshot) return Refuse("--screenshot needs the window; leave out --headless");
  if (!args.config.headless && args.campaign) return Refuse("--campaign plays headless runs; add --headless");
  if (!args.config.headless && args.writeScript) return Refuse("--write-script writes headless runs; add --headless");
  if (args.campaign && (args.mode || args.level || args.script))
    return Refuse("--campaign picks its own mode and levels; leave out --mode, --level and --script");
  game::app::PlayerModel model;
  if (args.session) {
    if (!args.config.headless) return Refuse("--session plays headless runs; add --headless");
    if (args.campaign || args.mode || args.level || args.script || args.writeScript || args.record || args.recordDir)
      return Refuse("--session plays from launch as its player model says; leave out --campaign, --mode, --level, "
                    "--script, --write-script, --record and --record-dir");
    auto read = game::app::ReadPlayerModel(*args.session);
    if (!read.error.empty()) return Refuse("--session " + read.error);
    model = read.model;
    game::app::PrepareSessionConfig(args.config);
  }
  engine::Settings settings;
  if (auto err = game::app::ReadSettings(args.config, settings); !err.empty()) return Refuse(err);
  const std::filesystem::path dataFolder = game::app::DataFolder(args.config, settings);
  game::app::Game game = game::app::PrepareGame(args.config, std::move(settings));
  if (!game.errors.empty()) return Refuse(game.errors.front());
  engine::Engine& e = *game.engine;
  if (!args.campaign && !args.session)
    if (auto err = game::app::CheckScene(args.scene, e); !err.empty()) return Refuse(err);
  if (auto err = game::app::CheckDataFolder(dataFolder, args.config.dataDir ? "--data-dir" : "the data folder");
      !err.empty())
    return Refuse(err);

  if (args.recordDir) return game::app::RecordCampaign(args, e);

  game::app::StartGame(game, args.config);
  if (!game.errors.empty()) return Refuse(game.errors.front());
  const game::app::AnalyticsSessionEnd sessionEnd(e);
  if (args.campaign) return PlayCampaign(e, *args.campaign, args.fromLaunch);
  if (args.session) return PlaySession(e, model, args.config.seed, args.seconds);
  // A recording starts before --mode and --level act, as its replay does them
  // again. The window always records into memory, for Save replay.
  game::app::Recorder* recorder = nullptr;
  if (args.record || !args.config.headless) {
    std::string error;
    recorder = game::app::StartRecording(e, args, &error);
    if (!recorder) return Refuse("--record: " + error);
  }
  game::app::ApplyPlayFlags(args, e);
  const auto finishRecording = [&] {
    if (recorder) recorder->Finish(game::app::DescribeRun(e));
  };
  if (auto err = e.LoadSceneNow(args.scene); !err.empty()) return 1;

  if (!args.config.headless) {
    game::app::ProvideSessionReplay(e, *recorder, dataFolder);
    engine::WindowOptions window;
    window.title = "Haulstead Transport";
    window.width = e.settings().GetInt("window.width", 1280);
    window.height = e.settings().GetInt("window.height", 720);
    window.seconds = args.seconds;
    window.screenshot = args.screenshot;
    window.fontFolders = {args.config.assetsPath / "fonts"};
    window.beforeFrame = [&script](engine::Engine& engine) {
      script.RunDue(engine);  // on the window's clock, as a player would act
      const auto* device = engine.Service<engine::Device>();
      return !(device && device->QuitRequested());
    };
    const int status = game::app::RunInWindow(e, window);
    finishRecording();
    return status;
  }

  std::unique_ptr<game::app::ScriptWriter> writer;
  if (args.writeScript) {
    writer = std::make_unique<game::app::ScriptWriter>(e, *args.writeScript);
    if (!writer->error().empty()) return Refuse("--write-script: " + writer->error());
  }
  auto* device = e.Service<engine::Device>();
  const double limit = args.seconds.value_or(-1);
  while (!e.quitRequested() && !(device && device->QuitRequested())) {
    if (limit >= 0 && e.time().realtimeSinceStartup >= limit - 1e-9) break;
    script.RunDue(e);
    if (writer) writer->SetInFrame(true);
    e.Step();
    if (writer) writer->SetInFrame(false);
  }
  finishRecording();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "game: stopped by an unexpected error: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "game: stopped by an unexpected error\n");
  }
  return 1;
}
