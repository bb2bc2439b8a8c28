// A benchmark that always reports an error: the bench run tests must fail on
// it although the program exits 0.
#include <benchmark/benchmark.h>

namespace {

void AlwaysFails(benchmark::State& state) {
  for (auto _ : state) state.SkipWithError("the probe's error");
}
BENCHMARK(AlwaysFails);

}  // namespace

BENCHMARK_MAIN();
