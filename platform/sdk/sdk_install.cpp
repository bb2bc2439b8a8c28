#include "platform/sdk/sdk_install.h"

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

  std::filesystem::path analyticsFile;
  if (device && !device->PersistentDataPath().empty())
    analyticsFile = device->PersistentDataPath() / kAnalyticsFileName;
  Engine* e = &engine;
  engine.Provide<Analytics>(std::make_unique<JsonlAnalytics>(
      analyticsFile, [e] { return e->time().realtimeSinceStartup; },
      [e](const std::string& text) { e->log().LogError(text); }));

  engine.Provide<Consent>(std::make_unique<SimulatedConsent>(
      SimulatedConsentSettings::FromSettings(engine.settings()), [e] { return e->time().realtimeSinceStartup; },
      headless));
}

}  // namespace engine
