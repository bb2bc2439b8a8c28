// Provides the SDK services to an engine: AdMediation (the simulated ad
// network), Analytics (JSON lines in the persistent data folder) and Consent
// (status from settings). Read "sdk.mediation.*" and "sdk.consent.*" from the
// engine's settings (assets/settings/sdk.json); a missing key keeps the
// shipped default. Install the Device service first: the analytics file goes
// to its persistent data folder and the ad network asks it for reachability.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/sdk/analytics_record.h"
#include "platform/sdk/simulated_ad_settings.h"

namespace engine {

class Engine;
class SimulatedAdMediation;

struct SdkInstallOptions {
  // Headless: full-screen ads close by themselves and no consent form shows.
  // Default: the Device service's Headless(), or true without one.
  std::optional<bool> headless;
  // The game's version, written into every analytics record.
  std::string version;
  // A reproducible run (a seeded simulated session) names its analytics
  // session and launch time; absent: a random id and the wall clock.
  std::optional<std::string> analyticsSession;
  std::optional<std::chrono::system_clock::time_point> launchUtc;
};

void InstallSdks(Engine& engine, const SdkInstallOptions& options = {});

// Provides a simulated ad network with these settings as the AdMediation
// service and hooks it into the frame loop (tests use it with manual on).
SimulatedAdMediation& InstallSimulatedAdMediation(Engine& engine, SimulatedAdSettings settings);

}  // namespace engine
