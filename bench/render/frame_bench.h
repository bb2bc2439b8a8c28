// What the window benchmarks share: the frame's counters and a main that
// runs the benchmarks on a display (Xvfb when DISPLAY is unset).
#pragma once

#include <benchmark/benchmark.h>

#include "platform/render/window.h"
#include "tests/platform/render/virtual_display.h"

namespace frame_bench {

// The last frame's figures and the frame rate, as benchmark counters.
inline void ReportFrame(benchmark::State& state, const engine::RenderStats& stats) {
  state.counters["meshes"] = stats.meshes;
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["widgets"] = stats.widgets;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

inline int RunOnADisplay(int argc, char** argv) {
  testing_support::VirtualDisplay display;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace frame_bench
