/*
 * Overwrites a game configuration's launch time and session id, and puts two overrides of its own
 * ahead of those already there.
 */
#include "app/session/session_config.h"

#include "app/session/session_random.h"

namespace game::app {

namespace {

// Streams 1 to 3 belong to the player's draws and the session id; reusing one would repeat its
// seed.
constexpr uint64_t kAdSeedStream = 4;
constexpr uint64_t kLargestSettingInteger = (uint64_t{1} << 53) - 1;  // a number setting holds it exactly

}  // namespace

void PrepareSessionConfig(GameConfig& config) {
  config.analyticsSession = SessionIdOf(config.seed);
  config.launchUtc = std::chrono::system_clock::time_point(std::chrono::seconds(kSessionLaunchUnixSeconds));
  config.settledWeb = true;
  const uint64_t adSeed = MixSeed(config.seed, kAdSeedStream) & kLargestSettingInteger;
  config.overrides.insert(config.overrides.begin(),
                          {"sdk.mediation.seed=" + std::to_string(adSeed), "device.internet=true"});
}

}  // namespace game::app
