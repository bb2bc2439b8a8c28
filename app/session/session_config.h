// What makes a simulated session reproducible: everything it would take
// from the machine or the moment comes from its seed instead.
#pragma once

#include "app/game_setup.h"

namespace game::app {

// The launch time every simulated session's records count from.
inline constexpr long long kSessionLaunchUnixSeconds = 1798761600;  // 2027-01-01T00:00:00Z

// Sets the analytics session id (from config.seed) and launch time, settles
// web answers on the simulated clock, and puts before the user's overrides
// the ad network's seed (from config.seed) and a reachable internet, so that
// the machine's network does not decide whether ads load. A --set of the
// same keys still wins.
void PrepareSessionConfig(GameConfig& config);

}  // namespace game::app
