// Frame time. Game time ("time", "deltaTime") is scaled by timeScale and
// stands still at 0; real time ("realtimeSinceStartup", "unscaledDeltaTime")
// always runs. All values are seconds.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  float timeScale = 1.0f;           // read at the start of each frame
  float fixedDeltaTime = 0.02f;     // physics step, game seconds
  float maximumDeltaTime = 0.1f;    // one frame never advances more than this
  float deltaTime = 0;              // game seconds of this frame (0 while paused)
  float unscaledDeltaTime = 0;      // real seconds of this frame
  double time = 0;                  // game seconds since start
  double unscaledTime = 0;          // real seconds since start at this frame
  double realtimeSinceStartup = 0;  // real seconds since start
  int64_t frameCount = 0;
};

}  // namespace engine
