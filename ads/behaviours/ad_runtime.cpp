#include "ads/behaviours/ad_runtime.h"

#include <stdexcept>

#include "ads/config/ad_ids.h"
#include "ads/config/config_defaults.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/analytics.h"

namespace game {

AdStandIns StandIns(engine::Engine& engine) {
  const engine::Settings& settings = engine.settings();
  return {settings.GetString("ads.sdkKey", std::string(kDefaultSdkKey)),
          settings.GetString("ads.adUnitId", std::string(kDefaultAdUnitId)),
          settings.GetString("ads.appOpenAdUnitId", std::string(kDefaultAppOpenAdUnitId))};
}

bool IsOnline(const engine::Engine& engine) {
  const auto* device = engine.Service<engine::Device>();
  return device && device->InternetReachability() != engine::Reachability::NotReachable;
}

bool IsAndroid(const engine::Engine& engine) {
  const auto* device = engine.Service<engine::Device>();
  return device && device->Platform() == "Android";
}

engine::AdMediation& Mediation(const engine::Engine& engine) {
  auto* sdk = engine.Service<engine::AdMediation>();
  if (!sdk) throw std::runtime_error("no ad-mediation SDK is installed");
  return *sdk;
}

void AdDebugLog(engine::Logger& log, std::string_view text) {
  if (AdIDs::DebugLogs) log.Log(text);
}

void SendAdImpression(const engine::Engine& engine, const engine::AdInfo& ad) {
  auto* analytics = engine.Service<engine::Analytics>();
  if (!analytics) return;
  analytics->LogEvent("ad_impression", {
                                           {"ad_platform", "AppLovin"},
                                           {"ad_source", ad.networkName},
                                           {"ad_unit_name", ad.adUnitIdentifier},
                                           {"ad_format", ad.adFormat},
                                           {"value", ad.revenue},
                                           {"currency", "USD"},
                                       });
}

}  // namespace game
