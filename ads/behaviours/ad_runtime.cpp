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

std::string NativeSpotName(const engine::GameObject& spot) {
  std::string path = spot.name();
  for (const engine::Transform* t = spot.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

void AdDebugLog(engine::Logger& log, std::string_view text) {
  if (AdIDs::DebugLogs) log.Log(text);
}

void SendAdImpression(const engine::Engine& engine, const engine::AdInfo& ad) {
  auto* analytics = engine.Service<engine::Analytics>();
  if (!analytics) return;
  analytics->LogAdEvent("ad_impression",
                        {
                            {"ad_platform", "AppLovin"},
                            {"ad_source", ad.networkName},
                            {"ad_unit_name", ad.adUnitIdentifier},
                            {"ad_format", ad.adFormat},
                            {"value", ad.revenue},
                            {"currency", "USD"},
                        },
                        ad.placement);
}

void SendFullscreenClosed(const engine::Engine& engine, const std::string& format, const std::string& source,
                          double seconds, const std::string& placement) {
  if (auto* analytics = engine.Service<engine::Analytics>())
    analytics->LogAdEvent(kFullscreenClosedEvent, {{"ad_format", format}, {"ad_source", source}, {"seconds", seconds}},
                          placement);
}

void SendHouseAdEvent(const engine::Engine& engine, const char* event, const char* format,
                      const std::string& package, const std::string& placement) {
  if (auto* analytics = engine.Service<engine::Analytics>())
    analytics->LogAdEvent(event, {{"ad_format", format}, {"package", package}}, placement);
}

void SendStoreClick(const engine::Engine& engine, const std::string& source, const std::string& url) {
  if (auto* analytics = engine.Service<engine::Analytics>())
    analytics->LogAdEvent(kStoreClickEvent, {{"source", source}, {"url", url}}, source);
}

}  // namespace game
