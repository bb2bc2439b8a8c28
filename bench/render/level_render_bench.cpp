// Frame cost of the busiest car-transport level as the player sees it: the
// level scene with its models, textures, shadows, fog and canvas at
// 1280x720 (Mesa's software renderer under Xvfb in CI). The busiest level is
// the one that draws the most renderers once it has settled. One iteration
// is Render() + Present() with vsync off, as in render_bench; the CPU column
// is the whole process (the rasteriser's threads too). "Driving" moves the
// camera 15 cm a frame (about 9 m/s), so the shadow map is redrawn every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "core/progress/global_scripts.h"
#include "platform/engine/engine.h"
#include "platform/render/data/camera.h"
#include "platform/render/data/mesh_renderer.h"
#include "platform/render/data/model_renderer.h"
#include "platform/render/window.h"
#include "bench/render/frame_bench.h"

namespace {

namespace fs = std::filesystem;

struct Level {
  game::app::Game game;
  fs::path data;
};

// The level scene of transport level `index`, settled for two seconds. On
// the simulated clock (`fixedStep`) every step is 1/60 s of the game's real
// time too, which the menus' real-time waits need.
Level Load(int index, const fs::path& data, bool fixedStep = false) {
  fs::remove_all(data);
  game::GlobalScripts::ResetToDefaults();
  game::app::CommandLine line;
  line.config.assetsPath = GAME_SOURCE_DIR "/assets";
  line.config.dataDir = data;
  line.config.logToStdout = false;
  line.config.headless = false;
  line.config.fixedStep = fixedStep;
  line.mode = "CarT_Mode_";
  line.level = index;
  Level level{game::app::CreateGame(line.config), data};
  game::app::ApplyPlayFlags(line, *level.game.engine);
  level.game.engine->LoadSceneNow("Haulstead");
  for (int i = 0; i < 120; ++i) level.game.engine->Step();
  return level;
}

int Renderers(engine::Engine& e) {
  int n = 0;
  for (auto* m : e.FindObjectsOfType<engine::MeshRenderer>()) n += m->enabled() && m->gameObject().activeInHierarchy();
  for (auto* m : e.FindObjectsOfType<engine::ModelRenderer>()) n += m->enabled() && m->gameObject().activeInHierarchy();
  return n;
}

int BusiestLevel(const fs::path& data) {
  int best = 0, most = -1;
  for (int i = 0; i < 20; ++i) {
    Level level = Load(i, data);
    const int n = Renderers(*level.game.engine);
    if (n > most) most = n, best = i;
  }
  return best;
}

void Run(benchmark::State& state, bool shadows, bool driving) {
  const fs::path data = fs::temp_directory_path() / ("level-render-bench-" + std::to_string(::getpid()));
  static const int busiest = BusiestLevel(data);
  Level level = Load(busiest, data);
  engine::WindowOptions wo;
  wo.audio = false;
  wo.vsync = false;
  wo.shadows = shadows;
  wo.fontFolders = {GAME_SOURCE_DIR "/assets/fonts"};
  engine::Window window(*level.game.engine, wo);
  window.PollEvents();
  engine::RenderStats stats = window.Render();
  window.Present();
  engine::Camera* camera = engine::FindMainCamera(*level.game.engine);
  const engine::Vector3 start = camera ? camera->transform().position() : engine::Vector3::zero();
  int frame = 0;
  for (auto _ : state) {
    if (driving && camera) {
      const engine::Vector3 ahead = camera->transform().rotation() * engine::Vector3::forward();
      camera->transform().SetPosition(start + ahead * (0.15f * static_cast<float>(frame++ % 200)));
    }
    stats = window.Render();
    window.Present();
  }
  state.counters["level"] = busiest;
  state.counters["renderers"] = Renderers(*level.game.engine);
  frame_bench::ReportFrame(state, stats);
  level.game.engine.reset();
  fs::remove_all(data);
}

void BM_FrameBusiestTransportLevelWithShadows(benchmark::State& state) { Run(state, true, false); }
void BM_FrameBusiestTransportLevelWithShadowsDriving(benchmark::State& state) { Run(state, true, true); }
void BM_FrameBusiestTransportLevelNoShadows(benchmark::State& state) { Run(state, false, false); }

// The main menu's front page against transport level 19, both with shadows:
// the menu is a 2D page over an opaque backdrop, so it must cost far less
// than a level (at most 40 % of level 19's frame). `running` steps the game
// a frame between draws (the menu's ticker scrolls, so part of the kept page
// is drawn again).
void Frames(benchmark::State& state, engine::Engine& e, bool running = false) {
  engine::WindowOptions wo;
  wo.audio = false;
  wo.vsync = false;
  wo.fontFolders = {GAME_SOURCE_DIR "/assets/fonts"};
  engine::Window window(e, wo);
  window.PollEvents();
  engine::RenderStats stats = window.Render();
  window.Present();
  long long redrawn = 0;
  for (auto _ : state) {
    if (running) e.Step();
    stats = window.Render();
    window.Present();
    redrawn += std::max(0LL, stats.redrawnPixels);
  }
  frame_bench::ReportFrame(state, stats);
  if (stats.redrawnPixels >= 0)
    state.counters["redrawnPixels"] = static_cast<double>(redrawn) / static_cast<double>(state.iterations());
}

void MainMenu(benchmark::State& state, bool running) {
  const fs::path data = fs::temp_directory_path() / ("menu-render-bench-" + std::to_string(::getpid()));
  Level menu = Load(0, data, true);
  engine::Engine& e = *menu.game.engine;
  e.LoadSceneNow("MainMenu");
  // A fresh install greets the player first; the front page shows once that is claimed.
  const auto shown = [&e](const char* path) {
    const engine::GameObject* o = e.Find(path);
    return o && o->activeInHierarchy();
  };
  for (int i = 0; i < 3600 && !shown("Canvas/WelcomePanel/Card/Claim"); ++i) e.Step();
  for (int i = 0; i < 60; ++i) e.Step();  // its box opens first
  e.Click("Canvas/WelcomePanel/Card/Claim");
  for (int i = 0; i < 3600 && !shown("Canvas/MainPanel/Play"); ++i) e.Step();
  for (int i = 0; i < 120; ++i) e.Step();
  Frames(state, e, running);
  menu.game.engine.reset();
  fs::remove_all(data);
}

void BM_FrameMainMenu(benchmark::State& state) { MainMenu(state, false); }
void BM_FrameMainMenuRunning(benchmark::State& state) { MainMenu(state, true); }

void BM_FrameTransportLevel19(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / ("level19-render-bench-" + std::to_string(::getpid()));
  Level level = Load(19, data);
  Frames(state, *level.game.engine);
  level.game.engine.reset();
  fs::remove_all(data);
}

BENCHMARK(BM_FrameMainMenu)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FrameMainMenuRunning)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FrameTransportLevel19)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FrameBusiestTransportLevelWithShadows)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FrameBusiestTransportLevelWithShadowsDriving)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FrameBusiestTransportLevelNoShadows)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return frame_bench::RunOnADisplay(argc, argv); }
