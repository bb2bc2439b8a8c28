// Small helpers the ad behaviours share: the device's reachability and
// platform, the SDK services, the diagnostic log switch and the paid-impression
// analytics event.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
class Logger;
class AdMediation;
struct AdInfo;
}  // namespace engine

namespace game {

// The built-in values that stand in wherever no configuration has set one:
// the settings "ads.sdkKey", "ads.adUnitId" (interstitial, rewarded, banner,
// MRec) and "ads.appOpenAdUnitId", with their shipped defaults.
struct AdStandIns {
  std::string sdkKey;
  std::string adUnitId;
  std::string appOpenAdUnitId;
};
AdStandIns StandIns(engine::Engine& engine);

// Online: the device reports reachability by local network or carrier data.
// False without a Device service.
bool IsOnline(const engine::Engine& engine);

// Device::Platform() is "Android" (the product's target, the default).
bool IsAndroid(const engine::Engine& engine);

// The ad-mediation SDK; throws std::runtime_error when none is installed, so
// the caller's error guard logs it.
engine::AdMediation& Mediation(const engine::Engine& engine);

// Writes a diagnostic line of the ad engine; only while AdIDs::DebugLogs.
void AdDebugLog(engine::Logger& log, std::string_view text);

// The "ad_impression" analytics event of a paid impression, six parameters in
// order: ad_platform "AppLovin", ad_source (network), ad_unit_name (unit id),
// ad_format, value (revenue, a number), currency "USD". Sent whatever
// AdIDs::Check_Firebase says; nothing without an Analytics service.
void SendAdImpression(const engine::Engine& engine, const engine::AdInfo& ad);

}  // namespace game
