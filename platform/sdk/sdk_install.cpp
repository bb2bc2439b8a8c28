#include "platform/sdk/sdk_install.h"

#include <algorithm>
#include <memory>

#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/sdk/jsonl_analytics.h"
#include "platform/sdk/simulated_ad_mediation.h"
#include "platform/sdk/simulated_consent.h"

namespace engine {

namespace {

// Runs the simulated network's due steps at the start of every frame.
class SimulatedAdTicker final : public System {
 public:
  void BeginFrame(Engine& engine) override {
    if (auto* sim = dynamic_cast<SimulatedAdMediation*>(engine.Service<AdMediation>())) sim->Tick();
  }
};

}  // namespace

SimulatedAdMediation& InstallSimulatedAdMediation(Engine& engine, SimulatedAdSettings settings) {
  auto* sim = engine.Provide<AdMediation>(std::make_unique<SimulatedAdMediation>(engine, std::move(settings)));
  if (!engine.GetSystem<SimulatedAdTicker>()) engine.AddSystem(std::make_unique<SimulatedAdTicker>());
  return static_cast<SimulatedAdMediation&>(*sim);
}

void InstallSdks(Engine& engine, const SdkInstallOptions& options) {
  const Device* device = engine.Service<Device>();
  const bool headless = options.headless.value_or(device ? device->Headless() : true);

  SimulatedAdSettings ads = SimulatedAdSettings::FromSettings(engine.settings());
  ads.headless = headless;
  InstallSimulatedAdMediation(engine, std::move(ads));

  JsonlAnalyticsOptions analytics;
  if (device && !device->PersistentDataPath().empty())
    analytics.file = device->PersistentDataPath() / kAnalyticsFileName;
  Engine* e = &engine;
  analytics.clock = [e] { return e->time().realtimeSinceStartup; };
  analytics.place = [e] {
    const Scene* scene = e->activeScene();
    AnalyticsPlace place;
    place.scene = scene ? scene->name() : std::string();
    return place;
  };
  analytics.version = options.version;
  if (options.analyticsSession) analytics.session = *options.analyticsSession;
  analytics.launchUtc = options.launchUtc;
  analytics.maxFileBytes = static_cast<uint64_t>(
      std::max(1024, engine.settings().GetInt("sdk.analytics.maxFileBytes", 4 << 20)));
  analytics.keepFiles = static_cast<int>(engine.settings().GetInt("sdk.analytics.keepFiles", 8));
  analytics.errorLog = [e](const std::string& text) { e->log().LogError(text); };
  analytics.infoLog = [e](const std::string& text) { e->log().Log(text); };
  engine.Provide<Analytics>(std::make_unique<JsonlAnalytics>(std::move(analytics)));

  engine.Provide<Consent>(std::make_unique<SimulatedConsent>(
      SimulatedConsentSettings::FromSettings(engine.settings()), [e] { return e->time().realtimeSinceStartup; },
      headless));
}

}  // namespace engine
