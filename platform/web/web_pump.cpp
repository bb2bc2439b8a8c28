#include "platform/web/web_pump.h"

#include <thread>

#include "platform/web/web_client.h"

namespace engine {

void WebPump::BeginFrame(Engine& engine) {
  WebClient* web = engine.Service<WebClient>();
  if (!web) return;
  if (engine.options().simulatedClock && web->Pending() > 0)
    Pace(engine);
  else
    pacing_ = false;
  web->Poll();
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
