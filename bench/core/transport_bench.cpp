// Frame cost of the transport level scene, level 0 set up and the car
// driving on its autopilot route, headless, beside the empty-frame cost of
// the same game and of a bare engine, measured in the same run.
#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "core/progress/global_scripts.h"
#include "core/register_core_types.h"
#include "core/transport/game_controller.h"
#include "platform/vehicles/car_controller.h"
#include "tests/support/temp_dir.h"

namespace {

game::app::Game MakeGame(const testing_support::TempDir& data) {
  game::app::GameConfig config;
  config.dataDir = data.path();
  config.logToStdout = false;
  return game::app::CreateGame(config);
}

void BM_BareEngineEmptyFrame(benchmark::State& state) {
  engine::Engine e;
  for (auto _ : state) e.Step();
}
BENCHMARK(BM_BareEngineEmptyFrame);

void BM_GameEmptyFrame(benchmark::State& state) {
  testing_support::TempDir data;
  game::app::Game game = MakeGame(data);
  for (auto _ : state) game.engine->Step();
}
BENCHMARK(BM_GameEmptyFrame);

// Loads level 0 and lets the car get going.
void StartLevelZero(engine::Engine& e) {
  game::GlobalScripts::CurrLevelIndex = 0;
  e.LoadSceneNow("Haulstead");
  e.RunFor(2);
}

void BM_TransportLevelZeroFrame(benchmark::State& state) {
  testing_support::TempDir data;
  game::app::Game game = MakeGame(data);
  engine::Engine& e = *game.engine;
  StartLevelZero(e);
  double driving = 0;
  for (auto _ : state) {
    e.Step();
    const auto* car = engine::CarController::Current();
    if (car && car->speed > 1) ++driving;
    // The route ends at the finish after some 11 s: start again, untimed.
    if (game::GameController::instance && game::GameController::instance->levelWon()) {
      state.PauseTiming();
      StartLevelZero(e);
      state.ResumeTiming();
    }
  }
  state.counters["driving"] = benchmark::Counter(driving / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TransportLevelZeroFrame);

}  // namespace

BENCHMARK_MAIN();
