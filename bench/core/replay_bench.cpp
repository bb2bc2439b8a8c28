// What recording costs: a frame of transport level 0 with the car driving
// on its route, with and without the recorder (the window's in-memory
// recording), measured in the same run; and the recorder's own work apart
// (its end of frame, and an input it writes down), which is too small to
// tell from the noise of whole frames.
#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "app/replay/recorder.h"
#include "core/progress/global_scripts.h"
#include "core/register_core_types.h"
#include "core/transport/game_controller.h"
#include "platform/ui/player_input.h"
#include "tests/support/temp_dir.h"

namespace {

game::app::Game MakeGame(const testing_support::TempDir& data) {
  game::app::GameConfig config;
  config.dataDir = data.path();
  config.logToStdout = false;
  return game::app::CreateGame(config);
}

void StartLevelZero(engine::Engine& e) {
  e.registry().Clear();
  game::GlobalScripts::CurrLevelIndex = 0;
  e.LoadSceneNow("Haulstead");
  e.RunFor(2);
}

// Times the frames only; the level starts again, untimed, at its finish.
void PlayLevelZero(benchmark::State& state, bool record) {
  testing_support::TempDir data;
  game::app::Game game = MakeGame(data);
  engine::Engine& e = *game.engine;
  game::app::Recorder* recorder = nullptr;
  if (record) recorder = e.AddSystem(std::make_unique<game::app::Recorder>(e, game::app::RecordingStart{}));
  StartLevelZero(e);
  for (auto _ : state) {
    e.Step();
    if (game::GameController::instance && game::GameController::instance->levelWon()) {
      state.PauseTiming();
      StartLevelZero(e);
      state.ResumeTiming();
    }
  }
  if (recorder)
    state.counters["bytes/min"] = benchmark::Counter(static_cast<double>(recorder->bytes()) * 3600 /
                                                     static_cast<double>(recorder->frames()));
}

void BM_TransportLevelZeroFrame(benchmark::State& state) { PlayLevelZero(state, false); }
BENCHMARK(BM_TransportLevelZeroFrame);

void BM_TransportLevelZeroFrameRecorded(benchmark::State& state) { PlayLevelZero(state, true); }
BENCHMARK(BM_TransportLevelZeroFrameRecorded);

// The recorder's end of frame on level 0 as it is 2 s in, averaged over
// frames with and without a checkpoint (one every 300 frames).
void BM_RecorderEndOfFrame(benchmark::State& state) {
  testing_support::TempDir data;
  game::app::Game game = MakeGame(data);
  engine::Engine& e = *game.engine;
  StartLevelZero(e);
  game::app::Recorder recorder(e, game::app::RecordingStart{});
  for (auto _ : state) {
    ++e.time().frameCount;
    recorder.Draw(e);
  }
  recorder.Stop();
}
BENCHMARK(BM_RecorderEndOfFrame);

// A key pressed and let go between frames, without and with a recorder
// listening: the difference is what recording two inputs costs. Level 0's
// route gives about one input every six frames.
void BM_KeyPressAndRelease(benchmark::State& state) {
  testing_support::TempDir data;
  game::app::Game game = MakeGame(data);
  engine::Engine& e = *game.engine;
  StartLevelZero(e);
  std::unique_ptr<game::app::Recorder> recorder;
  if (state.range(0)) recorder = std::make_unique<game::app::Recorder>(e, game::app::RecordingStart{});
  engine::PlayerInput& input = engine::PlayerInput::Of(e);
  for (auto _ : state) {
    input.KeyDown("x", engine::KeySource::Program);
    input.KeyUp("x", engine::KeySource::Program);
  }
  if (recorder) recorder->Stop();
}
BENCHMARK(BM_KeyPressAndRelease)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
