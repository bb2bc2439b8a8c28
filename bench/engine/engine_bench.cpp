// Per-frame costs of the engine beside a plain loop of virtual calls over a
// contiguous array, measured in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "bench/engine/plain_objects.h"
#include "platform/engine/engine.h"
#include "platform/engine/events.h"
#include "platform/engine/file_text.h"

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

// A scene of N root objects, each with a position, a rotation and one
// behaviour with a field, in a fresh assets folder; removed with the folder.
class SceneFiles {
 public:
  explicit SceneFiles(int count)
      : dir_(std::filesystem::temp_directory_path() /
             ("engine-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count))) {
    std::filesystem::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes" / "Empty.json") << "{\"objects\": []}";
    std::ofstream out(dir_ / "scenes" / "Big.json");
    out << "{\"objects\": [";
    for (int i = 0; i < count; ++i) {
      if (i) out << ",";
      out << "{\"id\": \"o" << i << "\", \"name\": \"Object" << i << "\", \"position\": [" << i << ", 0, 1],"
          << "\"rotation\": [0, " << (i % 360)
          << ", 0], \"components\": [{\"type\": \"Ticker\", \"fields\": {\"ticks\": " << i << "}}]}";
    }
    out << "]}";
  }
  ~SceneFiles() { std::filesystem::remove_all(dir_); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

void PerObject(benchmark::State& state, int count) {
  state.counters["per_object"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Reading the bytes of that scene file (every byte looked at once), the
// baseline of the load below.
void BM_SceneFileRead(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const SceneFiles files(count);
  for (auto _ : state) {
    const std::optional<engine::FileText> text = engine::FileText::Open(files.dir() / "scenes" / "Big.json");
    if (!text) state.SkipWithError("cannot read the scene file");
    const std::string_view bytes = text->text();
    benchmark::DoNotOptimize(std::count(bytes.begin(), bytes.end(), '{'));
  }
  PerObject(state, count);
}
BENCHMARK(BM_SceneFileRead)->Arg(500)->Arg(50'000)->Unit(benchmark::kMillisecond);

// Loading a scene file of N objects, from reading the file to the active scene.
void BM_SceneLoad(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const SceneFiles files(count);
  for (auto _ : state) {
    state.PauseTiming();
    auto e = MakeEngine(files.dir());
    state.ResumeTiming();
    const std::string err = e->LoadSceneNow("Big");
    if (!err.empty()) state.SkipWithError(err.c_str());
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
  PerObject(state, count);
}
BENCHMARK(BM_SceneLoad)->Arg(500)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

// Unloading that scene (a single load of an empty one), memory released;
// `prepare` runs on the loaded engine before the clock starts.
template <typename Prepare>
void TimeUnload(benchmark::State& state, Prepare prepare) {
  const int count = static_cast<int>(state.range(0));
  const SceneFiles files(count);
  for (auto _ : state) {
    state.PauseTiming();
    auto e = MakeEngine(files.dir());
    if (const std::string err = e->LoadSceneNow("Big"); !err.empty()) state.SkipWithError(err.c_str());
    prepare(*e);
    state.ResumeTiming();
    e->LoadSceneNow("Empty");
    e->Step();
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
  PerObject(state, count);
}

void BM_SceneUnload(benchmark::State& state) {
  TimeUnload(state, [](engine::Engine&) {});
}
BENCHMARK(BM_SceneUnload)->Arg(500)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

// The same unload when every behaviour has a waiting routine and a pending
// delayed call, which its destruction ends.
void BM_SceneUnloadWaiting(benchmark::State& state) {
  TimeUnload(state, [](engine::Engine& e) {
    for (engine::GameObject* root : e.activeScene()->GetRootGameObjects()) {
      auto* ticker = root->GetComponent<Ticker>();
      ticker->StartCoroutine("Wait");
      ticker->Invoke("Tick", 1e6f);
    }
  });
}
BENCHMARK(BM_SceneUnloadWaiting)->Arg(500)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

class Waiter : public engine::Behaviour {
 public:
  engine::Routine Long() { co_await engine::WaitForSeconds{1e9f}; }
  engine::Routine Often() {
    for (;;) co_await engine::WaitForSeconds{0.001f};
  }
};

// A whole frame with N waiting routines, 10 of which are due every frame.
void BM_FrameWaitingRoutinesTenDue(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto e = MakeEngine();
  auto* holder = e->CreateGameObject("w")->AddComponent<Waiter>();
  for (int i = 0; i < count - 10; ++i) holder->StartCoroutine(holder->Long());
  for (int i = 0; i < 10; ++i) holder->StartCoroutine(holder->Often());
  e->Step();
  for (auto _ : state) e->Step();
  state.counters["routines"] = static_cast<double>(e->runningRoutines());
}
BENCHMARK(BM_FrameWaitingRoutinesTenDue)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);


// A raise of an event that outlives its subscribers, like one on a singleton
// kept across scene loads, after N loads that each subscribed ten behaviours
// which their unload then destroyed; ten live ones are subscribed now.
void BM_EventRaiseAfterLoads(benchmark::State& state) {
  const int loads = static_cast<int>(state.range(0));
  auto e = MakeEngine();
  engine::Event<> kept;
  auto subscribeTen = [&] {
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 10; ++i) {
      made.push_back(e->CreateGameObject("s"));
      kept.Add(made.back()->AddComponent<Ticker>(), &Ticker::Tick);
    }
    return made;
  };
  for (int load = 0; load < loads; ++load) {
    for (engine::GameObject* o : subscribeTen()) e->DestroyImmediate(o);
    e->Step();
  }
  subscribeTen();
  for (auto _ : state) kept.Raise();
  state.counters["handlers"] = static_cast<double>(kept.Count());
}
BENCHMARK(BM_EventRaiseAfterLoads)->Arg(10)->Arg(100)->Arg(1'000)->Unit(benchmark::kMicrosecond);

// Destroying the N children of one parent one at a time: each is queued in
// turn and the end of the frame destroys them in that order.
void BM_DestroyChildrenOneByOne(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto e = MakeEngine();
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject* parent = e->CreateGameObject("parent");
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < count; ++i) {
      children.push_back(e->CreateGameObject("c"));
      children.back()->transform().SetParent(&parent->transform());
    }
    e->Step();
    state.ResumeTiming();
    for (engine::GameObject* c : children) e->Destroy(c);
    e->Step();
    state.PauseTiming();
    e->DestroyImmediate(parent);
    e->Step();
    state.ResumeTiming();
  }
  PerObject(state, count);
}
BENCHMARK(BM_DestroyChildrenOneByOne)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
