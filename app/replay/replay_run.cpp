/*
 * Plays recordings back and makes new ones. For a replay, PlayReplay reads the file, writes the
 * recorded progress into a data folder, prepares and starts a game on it, adds the Replayer and
 * then loads the recorded scene; the engine is stepped until the Replayer sets a result, which
 * becomes the exit code. For recording, a Recorder is added to a game that is about to load its
 * scene, or to a new game for each campaign level. Most steps return their error as a string,
 * empty on success.
 */
#include "app/replay/replay_run.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/campaign.h"
#include "app/campaign_family.h"
#include "app/game_setup.h"
#include "app/game_version.h"
#include "app/replay/build_id.h"
#include "app/replay/replayer.h"
#include "app/window_layer.h"
#include "core/progress/global_scripts.h"
#include "core/progress/modes.h"
#include "core/progress/saved_keys.h"
#include "platform/engine/quoted_text.h"
#include "platform/engine/small_file.h"
#include "platform/render/window_options.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/player_input.h"

namespace game::app {

namespace {

constexpr int kReplayFailed = 3;
constexpr int kCannotReplay = 2;
constexpr std::size_t kMaxRecordingBytes = 256 * 1024 * 1024;

// Returns the exit code with the message printed, so a caller can end the run with one return
// statement.
int Refuse(const std::string& line) {
  std::fprintf(stderr, "game: %s\n", line.c_str());
  return kCannotReplay;
}

// *error is written only on failure, so error must point to a string.
std::FILE* OpenForWriting(const std::filesystem::path& file, std::string* error) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) *error = "cannot write " + engine::Quoted(file.string(), 200) + ": " + std::strerror(errno);
  return f;
}

// The game a recording starts from: its settings and seed, the autopilot
// off, its saved store in a fresh data folder.
std::string StartGameFrom(const RecordingStart& start, const CommandLine& args, Game& game,
                          std::filesystem::path& madeFolder) {
  // The recording decides seed, settings and headless; only the assets path, logging and the data
  // folder come from this command line.
  GameConfig config;
  config.headless = start.headless;  // the SDKs behave as they did
  // Set even for a recording made on a wall clock, as the Replayer then installs a frame time
  // source that returns the recorded times.
  config.fixedStep = true;
  config.assetsPath = args.config.assetsPath;
  config.seed = start.seed;
  config.overrides = start.settings;
  config.overrides.push_back("autopilot.enabled=false");
  config.logToStdout = args.config.logToStdout;
  std::filesystem::path folder;
  if (args.config.dataDir) {
    folder = *args.config.dataDir;
    std::error_code ec;
    // Checked before anything is written: entries from another run would mix with the recorded
    // ones, and the game would not start from the recorded state.
    if (std::filesystem::exists(folder / "prefs.db", ec))
      return "--data-dir " + engine::Quoted(folder.string(), 200) +
             " holds saved progress; a replay needs a folder without (it writes the recorded progress there)";
  } else {
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards. madeFolder is
    // set only on this branch, which keeps a folder given by --data-dir from being removed at the
    // end.
    std::string pattern = (std::filesystem::temp_directory_path() / "haulstead-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return std::string("cannot make a data folder for the replay: ") + std::strerror(errno);
    folder = pattern;
    madeFolder = folder;
  }
  config.dataDir = folder;
  engine::Settings settings;
  if (auto err = ReadSettings(config, settings); !err.empty()) return "the recorded settings: " + err;
  {
    // The saved progress the recording started with.
    auto store = engine::KeyValueStore::Open(folder, [](const std::string&) {});
    // The entries go in before PrepareGame gets the same folder, and the block ends this store
    // handle first.
    std::vector<std::pair<std::string, engine::KeyValueStore::Value>> entries;
    for (const StoreEntry& s : start.store)
      entries.emplace_back(s.key, s.isInt ? engine::KeyValueStore::Value(s.number) : engine::KeyValueStore::Value(s.text));
    if (!store->SetAll(entries) || !store->Flush())
      return "cannot write the recorded progress into " + engine::Quoted(folder.string(), 200);
  }
  game = PrepareGame(config, std::move(settings));
  // Errors are looked at after each stage, so StartGame does not run on a game that failed to
  // prepare. Only the first error is reported.
  if (!game.errors.empty()) return game.errors.front();
  StartGame(game, config);
  if (!game.errors.empty()) return game.errors.front();
  return {};
}

// What the run does before its first frame: the mode stored and flagged,
// the level picked, the scene loaded (as --mode, --level and --scene do).
std::string EnterStart(engine::Engine& e, const std::string& mode, int level, const std::string& scene) {
  // An empty mode, or one FindMode does not know, leaves the stored mode and the flags as they
  // are. Mode and level have to be set before the scene loads, as the scene starts from them.
  if (const ModeInfo* info = mode.empty() ? nullptr : FindMode(mode)) {
    if (auto* store = e.Service<engine::KeyValueStore>()) store->SetString(keys::Mode, info->mode);
    ApplyModeFlags(*info);
  }
  // Level 0 is a real level; -1, which RecordingStartFor writes when no level was given, skips
  // this.
  if (level >= 0) CampaignFamily{GlobalScripts::Parking}.SetCurrentLevel(level);
  return e.LoadSceneNow(scene);
}

std::string ResultLine(const ReplayResult& r, uint64_t frames) {
  switch (r.kind) {
    case ReplayResult::Kind::Matched:
      return "replay: " + std::to_string(frames) + " frames matched the recording: " + r.text;
    case ReplayResult::Kind::Diverged:
      return "replay: frame " + std::to_string(r.frame) + " differs from the recording: " + r.text;
    case ReplayResult::Kind::Stopped:
      return "replay: " + r.text + "; played up to frame " + std::to_string(r.frame) +
             ", every checkpoint on the way matched";
  }
  return "replay: ?";
}

// Stopped shares its code with files that cannot be played, so 3 is kept for a real difference.
int ExitCode(const ReplayResult& r) {
  return r.kind == ReplayResult::Kind::Matched ? 0 : r.kind == ReplayResult::Kind::Diverged ? kReplayFailed
                                                                                             : kCannotReplay;
}

// The window's replay keys: space pauses and goes on, "." steps one frame
// while paused, "4" plays four times as fast (again: back to the recorded pace).
struct WindowPace {
  bool paused = false;
  bool fast = false;
  // Steps asked for and not yet played; holdFrame takes one off for each frame it lets through
  // while paused.
  int steps = 0;
  void Key(const std::string& key) {
    if (key == "space") paused = !paused;
    if (key == "." || key == "period") ++steps;
    if (key == "4") fast = !fast;
  }
};

// A folder the replay made for itself, removed when it ends.
struct MadeFolder {
  std::filesystem::path path;
  // The path stays empty when the replay made no folder, and then nothing is removed. The
  // error_code form reports a failed removal without throwing, which a destructor must not do.
  ~MadeFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

// madeFolder is filled in as soon as the folder exists, so the caller can remove it on the early
// returns too.
int PlayReplay(const CommandLine& args, Game& game, std::filesystem::path& madeFolder) {
  const std::string& path = *args.replay;
  const engine::SmallFile file = engine::ReadSmallFile(path, kMaxRecordingBytes);
  const std::string head = "--replay " + engine::Quoted(path, 200) + ": ";
  if (!file.error.empty()) return Refuse(head + file.error);
  ReadResult read = ReadRecording(file.text, kGameVersion, BuildId());
  if (!read.error.empty()) return Refuse(head + read.error);
  // A copy, because the recording is moved into the Replayer below while the mode, scene and
  // screen size are still needed after that.
  const RecordingStart start = read.recording.start;
  if (auto err = StartGameFrom(start, args, game, madeFolder); !err.empty()) return Refuse(head + err);
  engine::Engine& e = *game.engine;
  const AnalyticsSessionEnd sessionEnd(e);
  engine::PlayerInput& input = engine::PlayerInput::Of(e);
  input.SetScreen({start.screenWidth, start.screenHeight});
  // Also read before the move. Without an end line the replay runs to the last frame the recording
  // knows.
  const uint64_t frames = read.recording.end ? read.recording.end->state.frame : read.recording.lastFrame;
  // Added before the scene loads, so that its feeder and clock are already in place. The engine
  // owns it; the plain pointer is good as long as the game lives.
  Replayer* replayer = e.AddSystem(std::make_unique<Replayer>(e, std::move(read.recording), read.truncated));
  if (auto err = EnterStart(e, start.mode, start.level, start.scene); !err.empty()) return Refuse(head + err);

  const bool window = !args.config.headless;
  // The frame limit ends the loop even if no result comes: with 600 recorded frames, the last Step
  // begins at frame count 601.
  if (!window) {
    // Headless: as fast as the CPU allows, a little past the end at most.
    while (!replayer->result() && static_cast<uint64_t>(e.time().frameCount) <= frames + 1) e.Step();
  } else {
    WindowPace pace;
    // Keys pressed in the window come here as dropped input, since the Replayer is the game's only
    // source while it plays. They steer the pace and leave the replayed run alone.
    input.SetDroppedListener([&pace](const engine::InputEvent& event) {
      if (event.kind == engine::InputEvent::Kind::KeyDown) pace.Key(event.key);
    });
    engine::WindowOptions options;
    options.title = "Haulstead Transport - replay";
    options.width = static_cast<int>(start.screenWidth);
    options.height = static_cast<int>(start.screenHeight);
    options.fontFolders = {args.config.assetsPath / "fonts"};
    // Three extra steps and the window's own frame make four. The result is tested between steps
    // and once more at the end, because any of them can finish the replay.
    options.beforeFrame = [&](engine::Engine& engine) {
      if (replayer->result()) return false;
      if (pace.fast)
        for (int i = 0; i < 3 && !replayer->result(); ++i) engine.Step();
      return !replayer->result();
    };
    // True holds the game. While paused with two steps waiting, two frames pass and the third is
    // held.
    options.holdFrame = [&](engine::Engine&) {
      if (!pace.paused) return false;
      if (pace.steps == 0) return true;
      --pace.steps;
      return false;
    };
    RunInWindow(e, options);
    // The listener refers to pace, which ends with this block.
    input.SetDroppedListener(nullptr);
  }
  if (!replayer->result()) {
    std::printf("replay: the window closed at frame %llu, before the recording's end\n",
                static_cast<unsigned long long>(e.time().frameCount));
    return kCannotReplay;
  }
  std::printf("%s\n", ResultLine(*replayer->result(), frames).c_str());
  return ExitCode(*replayer->result());
}

}  // namespace

RecordingStart RecordingStartFor(const CommandLine& args, engine::Engine& e) {
  RecordingStart start;
  start.game = kGameVersion;
  start.build = BuildId();
  start.seed = args.config.seed;
  start.headless = args.config.headless;
  start.settings = args.config.overrides;
  start.scene = args.scene;
  start.mode = args.mode.value_or("");
  // -1 means no level was asked for; EnterStart then leaves the current level alone.
  start.level = args.level.value_or(-1);
  start.checkpointEvery = e.settings().GetInt("replay.checkpointFrames", 300);
  return start;
}

Recorder* StartRecording(engine::Engine& e, const CommandLine& args, std::string* error) {
  std::FILE* file = nullptr;
  // Opened before the Recorder is made, so a failure adds nothing to the engine.
  if (args.record && !(file = OpenForWriting(*args.record, error))) return nullptr;
  return e.AddSystem(std::make_unique<Recorder>(e, RecordingStartFor(args, e), file));
}

int RunReplay(const CommandLine& args) {
  // Locals end in reverse order. Swapping these two would delete the folder while the game still
  // stands on it.
  MadeFolder made;
  Game game;  // ends before its folder goes
  return PlayReplay(args, game, made.path);
}

// RunCampaign asks gameForLevel for an engine and reports back through levelEnded; the two lambdas
// share current, recorder and failure. recordDir and campaign must be set, and campaign must name
// a mode FindMode finds.
int RecordCampaign(const CommandLine& args, engine::Engine& unplayed) {
  const std::filesystem::path dir = *args.recordDir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return Refuse("--record-dir " + engine::Quoted(dir.string(), 200) + ": " + ec.message());
  const ModeInfo* mode = FindMode(*args.campaign);
  // Each level in a fresh game on the same data folder, recorded from its launch.
  std::unique_ptr<Game> current;
  Recorder* recorder = nullptr;  // owned by the current game's engine
  // Keeps the first failure from inside the callback, which has no way to return one; it is
  // reported after the campaign and goes before RunCampaign's own error.
  std::string failure;
  CampaignOptions options;
  options.mode = *args.campaign;
  options.gameForLevel = [&](int level) -> engine::Engine* {
    // The old engine owns the recorder, so the pointer is cleared first. The old game then ends
    // before the new one is built, because both use the same data folder.
    recorder = nullptr;
    current.reset();
    current = std::make_unique<Game>();
    engine::Settings settings;
    if (auto err = ReadSettings(args.config, settings); !err.empty() && failure.empty()) failure = err;
    *current = PrepareGame(args.config, std::move(settings));
    StartGame(*current, args.config);
    engine::Engine& e = *current->engine;
    if (!current->errors.empty() && failure.empty()) failure = current->errors.front();
    char name[64];
    // Level 3 ends in "03.replay" and level 12 in "12.replay", so the names sort in level order up
    // to 99.
    std::snprintf(name, sizeof name, "%s%02d.replay", mode->mode, level);
    std::string error;
    if (std::FILE* file = OpenForWriting(dir / name, &error)) {
      RecordingStart start = RecordingStartFor(args, e);
      // The command line names a campaign, not a level, so scene, mode and level are replaced
      // here; a replay then goes straight to this one.
      start.scene = std::to_string(mode->sceneBuildIndex);
      start.mode = mode->mode;
      start.level = level;
      recorder = e.AddSystem(std::make_unique<Recorder>(e, std::move(start), file));
    } else if (failure.empty()) {
      failure = error;
    }
    return &e;
  };
  options.levelEnded = [&](engine::Engine& e, const LevelReport& report) {
    // Without a recorder the file could not be opened; the level is still played, and failure
    // reports it later.
    if (!recorder) return;
    // The outcome has to be taken now, as the next gameForLevel destroys this game.
    recorder->Finish(DescribeRun(e));
    std::printf("level %d: recorded %llu frames in %zu bytes\n", report.index,
                static_cast<unsigned long long>(recorder->frames()), recorder->bytes());
    std::fflush(stdout);
  };
  std::string error;
  const auto reports = RunCampaign(unplayed, options, stdout, &error);
  current.reset();
  if (!failure.empty()) return Refuse("--record-dir: " + failure);
  if (!error.empty()) {
    std::fprintf(stderr, "game: --campaign %s: %s\n", mode->mode, error.c_str());
    return 1;
  }
  // One level not won, or not played fair, fails the whole run, and so does an empty list of
  // reports.
  for (const auto& r : reports)
    if (r.outcome != LevelOutcome::Won || !PlayedFair(r)) return 1;
  return reports.empty() ? 1 : 0;
}

}  // namespace game::app
