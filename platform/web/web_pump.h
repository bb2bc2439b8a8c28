// The engine system that drives the web client: polls the engine's WebClient
// service in the first phase of every frame and, on a simulated clock, keeps
// that clock from running ahead of the wall clock while a request is in
// flight (headless runs otherwise race through a network wait in a blink).
#pragma once

#include <chrono>
#include <optional>

#include "platform/engine/engine.h"

namespace engine {

class WebClient;

class WebPump : public System {
 public:
  WebPump() = default;
  // Settled answers, for reproducible runs on a simulated clock: a request's
  // answer reaches the game latencySeconds of the game's real time after
  // the first request in flight began, all at once and in the order they
  // were started, whatever the machine's speed (the pump waits for them on
  // the wall clock, up to wallLimitSeconds, and paces as usual after that).
  struct Settled {
    double latencySeconds = 0.25;
    double wallLimitSeconds = 20;
  };
  explicit WebPump(Settled settled) : settled_(settled) {}

  void BeginFrame(Engine& engine) override;

 private:
  // False while the settled answers are not due yet.
  bool SettleDue(Engine& engine, WebClient& web);

  using WallClock = std::chrono::steady_clock;

  // Sleeps until the wall time since pacing began has caught up with the
  // simulated time since then.
  void Pace(Engine& engine);

  std::optional<Settled> settled_;
  bool settling_ = false;
  double settleFrom_ = 0;
  bool pacing_ = false;
  double simulatedStart_ = 0;  // the game's real time when the wait began
  WallClock::time_point wallStart_;
};

// The clock a WebClient measures its whole-request time-out on: the engine's
// real time since start.
inline auto EngineRealTime(Engine& engine) {
  return [&engine] { return engine.time().realtimeSinceStartup; };
}

}  // namespace engine
