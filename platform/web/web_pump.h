// The engine system that drives the web client: polls the engine's WebClient
// service in the first phase of every frame and, on a simulated clock, keeps
// that clock from running ahead of the wall clock while a request is in
// flight (headless runs otherwise race through a network wait in a blink).
#pragma once

#include <chrono>

#include "platform/engine/engine.h"

namespace engine {

class WebPump : public System {
 public:
  void BeginFrame(Engine& engine) override;

 private:
  using WallClock = std::chrono::steady_clock;

  // Sleeps until the wall time since pacing began has caught up with the
  // simulated time since then.
  void Pace(Engine& engine);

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
