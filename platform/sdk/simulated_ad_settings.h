// How the simulated ad network behaves: read from the "sdk.mediation" keys of
// the settings (assets/settings/sdk.json); a missing key keeps the default
// below, which is also the shipped value.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/ad_info.h"

namespace engine {

class Settings;

struct SimulatedFormatSettings {
  double fillRate = 0.9;       // chance that a load is filled, 0..1
  double durationSeconds = 4;  // full-screen: real seconds until it closes itself (headless)
  double revenue = 0.01;       // US dollars per paid impression
  // US dollars per thousand impressions of the networks that pay otherwise
  // than `revenue` (eCPM by network name).
  std::map<std::string, double> networkEcpm;

  // The revenue of one impression filled by this network.
  double RevenueOf(const std::string& network) const;
};

struct SimulatedAdSettings {
  // Manual: nothing happens by itself; tests step loads, displays, clicks,
  // revenue and closes by hand. Initialisation still completes (next frame).
  bool manual = false;
  // Headless: a shown full-screen ad closes itself after its duration. In
  // window mode it waits for the overlay's close button.
  bool headless = true;
  // A shown full-screen ad takes the app's focus and gives it back when it
  // closes, as the phone's separate ad screen does (the game's return-to-app
  // logic sees these focus changes).
  bool fullscreenTakesFocus = true;
  uint64_t seed = 20240611;
  double initSeconds = 0.5;          // real seconds until the SDK is ready
  double loadLatencySeconds = 1.0;   // real seconds from a load request to its answer
  double adViewRefreshSeconds = 30;  // banner/MRec refresh and retry interval; 0: never
  std::vector<std::string> networks{"AppLovin", "Google AdMob", "Meta Audience Network", "Unity Ads"};
  SimulatedFormatSettings interstitial{0.9, 4, 0.012, {}};
  SimulatedFormatSettings rewarded{0.9, 6, 0.025, {}};
  SimulatedFormatSettings appOpen{0.9, 3, 0.008, {}};
  SimulatedFormatSettings banner{0.9, 0, 0.0006, {}};
  SimulatedFormatSettings mrec{0.9, 0, 0.0012, {}};

  const SimulatedFormatSettings& Of(AdFormat format) const;

  // Reads "<prefix>.manual", ".fullscreenTakesFocus", ".seed", ".initSeconds", ".loadLatencySeconds",
  // ".adViewRefreshSeconds", ".networks", ".fillRate" (all formats) and
  // ".formats.<interstitial|rewarded|appOpen|banner|mrec>.{fillRate,durationSeconds,revenue}".
  // A format's own fillRate wins over the general one; the shipped file sets
  // only the general one, so "--set sdk.mediation.fillRate=1" fills every
  // format and "--set sdk.mediation.formats.banner.fillRate=0" just banners.
  // ".formats.<format>.networkEcpm" lists "NETWORK=ECPM" entries (US dollars
  // per thousand impressions of that network).
  static SimulatedAdSettings FromSettings(const Settings& settings, const std::string& prefix = "sdk.mediation");
  // What is wrong with the settings' networkEcpm entries (one line naming
  // the key and the entry), or empty.
  static std::string Check(const Settings& settings, const std::string& prefix = "sdk.mediation");
};

}  // namespace engine
