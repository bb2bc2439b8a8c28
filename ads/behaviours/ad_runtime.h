// Small helpers the ad behaviours share: the device's reachability and
// platform, the SDK services, the diagnostic log switch and the paid-impression
// analytics event.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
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

// A native-ad spot's name in the analytics records: its path of object
// names from the root ("Canvas/Loading/NativeAd").
std::string NativeSpotName(const engine::GameObject& spot);

// Writes a diagnostic line of the ad engine; only while AdIDs::DebugLogs.
void AdDebugLog(engine::Logger& log, std::string_view text);

// The "ad_impression" analytics event of a paid impression, six parameters in
// order: ad_platform "AppLovin", ad_source (network), ad_unit_name (unit id),
// ad_format, value (revenue, a number), currency "USD". Sent whatever
// AdIDs::Check_Firebase says; nothing without an Analytics service.
// The record also names the ad's placement (AdInfo::placement).
void SendAdImpression(const engine::Engine& engine, const engine::AdInfo& ad);

// Events of our own beside the game's, all named "hs_..." so that they never
// clash with its "VOXA5_..." and "ad_impression":
//   "hs_fullscreen_closed"   ad_format, ad_source, seconds (real seconds on screen)
//   "hs_house_ad_impression" ad_format ("HOUSE_ICON" or "HOUSE_FULL"), package
//   "hs_house_ad_click"      ad_format, package
//   "hs_store_click"         source (the operation that opened it), url
inline constexpr const char* kFullscreenClosedEvent = "hs_fullscreen_closed";
inline constexpr const char* kHouseAdImpressionEvent = "hs_house_ad_impression";
inline constexpr const char* kHouseAdClickEvent = "hs_house_ad_click";
inline constexpr const char* kStoreClickEvent = "hs_store_click";
inline constexpr const char* kHouseIconFormat = "HOUSE_ICON";
inline constexpr const char* kHouseFullscreenFormat = "HOUSE_FULL";

// A full-screen ad (network or house) closed after `seconds` on screen.
void SendFullscreenClosed(const engine::Engine& engine, const std::string& format, const std::string& source,
                          double seconds, const std::string& placement);
// A house ad seen or tapped (event kHouseAdImpressionEvent or kHouseAdClickEvent).
void SendHouseAdEvent(const engine::Engine& engine, const char* event, const char* format,
                      const std::string& package, const std::string& placement);
// A store page opened by `source` (rateus_Link, moreapps_Link, a house ad).
void SendStoreClick(const engine::Engine& engine, const std::string& source, const std::string& url);

}  // namespace game
