// Per-frame costs of the engine beside a plain loop of virtual calls over a
// contiguous array, measured in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "bench/engine/plain_objects.h"
#include "platform/engine/engine.h"

namespace {

constexpr int kCount = 10'000;

using bench::PlainBase;

void BM_PlainVirtualLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<PlainBase>> storage;
  std::vector<PlainBase*> items;
  for (int i = 0; i < count; ++i) {
    storage.push_back(bench::MakePlainObject());
    items.push_back(storage.back().get());
  }
  for (auto _ : state) {
    for (PlainBase* p : items) p->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1'000)->Arg(kCount);

class Ticker : public engine::Behaviour {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
  void Tick() { ++ticks; }
  engine::Routine Wait() { co_await engine::WaitForSeconds{1e9f}; }
  static void Bind(engine::ClassBuilder<Ticker>& c) {
    c.field("ticks", &Ticker::ticks);
    c.op("Tick", &Ticker::Tick);
    c.routine("Wait", &Ticker::Wait);
  }
};

class Idle : public engine::Behaviour {
 public:
  void Tick() {}
  engine::Routine Wait() { co_await engine::WaitForSeconds{1e9f}; }
  static void Bind(engine::ClassBuilder<Idle>& c) {
    c.op("Tick", &Idle::Tick);
    c.routine("Wait", &Idle::Wait);
  }
};

std::unique_ptr<engine::Engine> MakeEngine(std::filesystem::path assets = "assets") {
  engine::EngineOptions o;
  o.assetsPath = std::move(assets);
  auto e = std::make_unique<engine::Engine>(o);
  e->classDb().Register<Ticker, engine::Behaviour>("Ticker");
  e->classDb().Register<Idle, engine::Behaviour>("Idle");
  return e;
}

// A whole frame whose only work is the update phase over N behaviours.
void BM_EngineUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto e = MakeEngine();
  for (int i = 0; i < count; ++i) e->CreateGameObject("t")->AddComponent<Ticker>();
  e->Step();  // run the Starts
  for (auto _ : state) {
    e->Step();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EngineUpdate)->Arg(1'000)->Arg(kCount);

// A whole frame with 10,000 pending delayed calls (none due).
void BM_Frame10kPendingInvokes(benchmark::State& state) {
  auto e = MakeEngine();
  for (int i = 0; i < kCount; ++i) e->CreateGameObject("i")->AddComponent<Idle>()->Invoke("Tick", 1e6f + i);
  e->Step();
  for (auto _ : state) e->Step();
  state.counters["pending"] = static_cast<double>(e->pendingInvokes());
}
BENCHMARK(BM_Frame10kPendingInvokes);

// A whole frame with 10,000 routines waiting in game time.
void BM_Frame10kWaitingRoutines(benchmark::State& state) {
  auto e = MakeEngine();
  for (int i = 0; i < kCount; ++i) e->CreateGameObject("r")->AddComponent<Idle>()->StartCoroutine("Wait");
  e->Step();
  for (auto _ : state) e->Step();
  state.counters["routines"] = static_cast<double>(e->runningRoutines());
}
BENCHMARK(BM_Frame10kWaitingRoutines);

// Loading a scene file of 5,000 objects (each with a transform and a behaviour with a field).
void BM_LoadScene5000(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "engine-bench-assets";
  std::filesystem::create_directories(dir / "scenes");
  {
    std::ofstream out(dir / "scenes" / "Big.json");
    out << "{\"objects\": [";
    for (int i = 0; i < 5000; ++i) {
      if (i) out << ",";
      out << "{\"id\": \"o" << i << "\", \"name\": \"Object" << i << "\", \"position\": [" << i << ", 0, 1],"
          << "\"rotation\": [0, " << (i % 360)
          << ", 0], \"components\": [{\"type\": \"Ticker\", \"fields\": {\"ticks\": " << i << "}}]}";
    }
    out << "]}";
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto e = MakeEngine(dir);
    state.ResumeTiming();
    const std::string err = e->LoadSceneNow("Big");
    if (!err.empty()) state.SkipWithError(err.c_str());
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
