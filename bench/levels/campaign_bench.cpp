// The whole car-transport campaign, headless: every level played by its
// route on a fresh store, as `game --headless --campaign CarT_Mode_` does.
// Counters: levels won, game seconds played, wall milliseconds per level and
// of the slowest level, the mean frame of the busiest level, the slowest
// single frame (a level's first frame starts every behaviour of the scene),
// the campaign's own cost (a level's wall time over the time inside the
// game's frames: 1.0 is a harness that costs nothing) and the process's peak
// resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/campaign.h"
#include "app/game_setup.h"
#include "core/progress/global_scripts.h"

namespace {

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_CarTransportCampaign(benchmark::State& state) {
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("campaign-bench-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
    std::filesystem::remove_all(data);
    game::GlobalScripts::ResetToDefaults();
    game::app::GameConfig config;
    config.assetsPath = GAME_SOURCE_DIR "/assets";
    config.dataDir = data;
    config.logToStdout = false;
    game::app::Game game = game::app::CreateGame(config);
    game::app::CampaignOptions options;
    options.mode = "CarT_Mode_";
    std::FILE* sink = std::fopen("/dev/null", "w");
    state.ResumeTiming();

    std::string error;
    const auto reports = game::app::RunCampaign(*game.engine, options, sink, &error);

    state.PauseTiming();
    std::fclose(sink);
    int won = 0, frames = 0, slowestLevel = -1, busiestLevel = -1;
    double gameSeconds = 0, slowestLevelMs = 0, slowestFrameMs = 0, wallMs = 0, busiestFrameUs = 0, stepMs = 0;
    double worstHarness = 0;  // a level's wall time over the time inside its own frames
    for (const auto& r : reports) {
      won += r.outcome == game::app::LevelOutcome::Won;
      frames += r.frames;
      gameSeconds += r.gameSeconds;
      wallMs += r.wallMilliseconds;
      stepMs += r.stepMilliseconds;
      if (r.stepMilliseconds > 0) worstHarness = std::max(worstHarness, r.wallMilliseconds / r.stepMilliseconds);
      if (r.wallMilliseconds > slowestLevelMs) {
        slowestLevelMs = r.wallMilliseconds;
        slowestLevel = r.index;
      }
      slowestFrameMs = std::max(slowestFrameMs, r.slowestFrameMilliseconds);
      const double meanUs = r.frames ? r.wallMilliseconds * 1000 / r.frames : 0;
      if (meanUs > busiestFrameUs) {
        busiestFrameUs = meanUs;
        busiestLevel = r.index;
      }
    }
    state.counters["levels_won"] = won;
    state.counters["game_s"] = gameSeconds;
    state.counters["levels_wall_ms"] = wallMs;
    state.counters["speedup"] = wallMs > 0 ? gameSeconds * 1000 / wallMs : 0;
    state.counters["mean_frame_us"] = frames ? wallMs * 1000 / frames : 0;
    state.counters["slowest_level"] = slowestLevel;
    state.counters["slowest_level_ms"] = slowestLevelMs;
    state.counters["slowest_frame_ms"] = slowestFrameMs;
    state.counters["busiest_level"] = busiestLevel;
    state.counters["busiest_level_frame_us"] = busiestFrameUs;
    state.counters["harness_ratio"] = stepMs > 0 ? wallMs / stepMs : 0;
    state.counters["harness_ratio_worst_level"] = worstHarness;
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
    if (!error.empty()) state.SkipWithError(error.c_str());
    game.engine.reset();
    std::filesystem::remove_all(data);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CarTransportCampaign)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
