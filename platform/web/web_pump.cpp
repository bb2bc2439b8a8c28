#include "platform/web/web_pump.h"

#include <thread>

#include "platform/web/web_client.h"

namespace engine {

void WebPump::BeginFrame(Engine& engine) {
  WebClient* web = engine.Service<WebClient>();
  if (!web) return;
  const bool waiting = engine.options().simulatedClock && web->Pending() > 0;
  if (waiting && settled_ && !pacing_) {
    if (SettleDue(engine, *web)) return;
  }
  if (!waiting) settling_ = false;
  if (waiting)
    Pace(engine);
  else
    pacing_ = false;
  web->Poll();
}

bool WebPump::SettleDue(Engine& engine, WebClient& web) {
  const double now = engine.time().realtimeSinceStartup;
  if (!settling_) {
    settling_ = true;
    settleFrom_ = now - engine.options().frameStep;  // the request began in the previous frame
  }
  if (now - settleFrom_ < settled_->latencySeconds - 1e-9) return true;  // not due: no answer yet
  settling_ = false;
  if (web.Settle(settled_->wallLimitSeconds)) return true;
  // Something hangs: from here on it is paced, and times out, as usual.
  engine.log().LogWarning("web: a request did not finish within " + std::to_string(settled_->wallLimitSeconds) +
                          " s of wall time; pacing it to the wall clock");
  return false;
}

void WebPump::Pace(Engine& engine) {
  const double now = engine.time().realtimeSinceStartup;
  if (!pacing_) {
    // The wait began with the previous frame, which started the request.
    pacing_ = true;
    simulatedStart_ = now - engine.options().frameStep;
    wallStart_ = WallClock::now();
  }
  const std::chrono::duration<double> simulated(now - simulatedStart_);
  const auto due = wallStart_ + std::chrono::duration_cast<WallClock::duration>(simulated);
  if (due > WallClock::now()) std::this_thread::sleep_until(due);
}

}  // namespace engine
