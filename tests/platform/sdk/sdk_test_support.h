// Shared pieces of the SDK tests: an engine with a Device on temporary
// folders, and a watcher that records every ad callback as one line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/sdk_install.h"
#include "platform/sdk/simulated_ad_mediation.h"
#include "tests/support/engine_fixture.h"

namespace sdk_test {

// Records callbacks as "<event> <FORMAT> <unit>" (plus the error code or
// reward label), in the order they arrive.
class AdWatcher {
 public:
  void Watch(engine::AdMediation& sdk) {
    sdk.sdkInitialized.Add(this, &AdWatcher::Initialized);
    for (auto format : {engine::AdFormat::Interstitial, engine::AdFormat::Rewarded, engine::AdFormat::AppOpen,
                        engine::AdFormat::Banner, engine::AdFormat::MRec}) {
      auto& e = sdk.EventsOf(format);
      e.loaded.Add(this, &AdWatcher::Loaded);
      e.loadFailed.Add(this, &AdWatcher::LoadFailed);
      e.displayed.Add(this, &AdWatcher::Displayed);
      e.displayFailed.Add(this, &AdWatcher::DisplayFailed);
      e.clicked.Add(this, &AdWatcher::Clicked);
      e.hidden.Add(this, &AdWatcher::Hidden);
      e.receivedReward.Add(this, &AdWatcher::Reward);
      e.revenuePaid.Add(this, &AdWatcher::Revenue);
    }
  }
  std::vector<std::string> lines;
  engine::AdInfo lastAd;

 private:
  void Add(const std::string& what, const engine::AdInfo& ad) {
    lastAd = ad;
    lines.push_back(what + " " + ad.adFormat + " " + ad.adUnitIdentifier);
  }
  void Initialized(const engine::SdkConfiguration&) { lines.push_back("initialized"); }
  void Loaded(const std::string&, const engine::AdInfo& ad) { Add("loaded", ad); }
  void LoadFailed(const std::string& id, const engine::AdErrorInfo& e) {
    lines.push_back(std::string("loadFailed ") + id + " " + engine::AdErrorCodeName(e.code));
  }
  void Displayed(const std::string&, const engine::AdInfo& ad) { Add("displayed", ad); }
  void DisplayFailed(const std::string&, const engine::AdErrorInfo& e, const engine::AdInfo& ad) {
    Add(std::string("displayFailed ") + engine::AdErrorCodeName(e.code), ad);
  }
  void Clicked(const std::string&, const engine::AdInfo& ad) { Add("clicked", ad); }
  void Hidden(const std::string&, const engine::AdInfo& ad) { Add("hidden", ad); }
  void Reward(const std::string&, const engine::AdReward&, const engine::AdInfo& ad) { Add("reward", ad); }
  void Revenue(const std::string&, const engine::AdInfo& ad) { Add("revenue", ad); }
};

// Records the application focus changes the engine sends.
class FocusWatcher : public engine::Behaviour {
 public:
  std::vector<bool> changes;
  void OnApplicationFocus(bool hasFocus) override { changes.push_back(hasFocus); }
};

inline std::string ValidKey() { return std::string(40, 'a') + "_" + std::string(35, 'B') + "0123456789"; }

class SdkTest : public testing_support::EngineTest {
 protected:
  SdkTest() { ProvideDevice(true); }

  void ProvideDevice(bool online) {
    engine::DeviceSettings d;
    d.internetOverride = online;
    d.persistentDataPath = data.path();
    d.streamingAssetsPath = data.path();
    engine.Provide(std::make_unique<engine::Device>(d));
  }

  engine::SimulatedAdMediation& Install(engine::SimulatedAdSettings s) {
    auto& sim = engine::InstallSimulatedAdMediation(engine, std::move(s));
    watcher.Watch(sim);
    return sim;
  }

  // Installs an automatic network with fill rate 1 and waits for it to be ready.
  engine::SimulatedAdMediation& Ready(engine::SimulatedAdSettings s = {}) {
    auto& sim = Install(std::move(s));
    sim.SetSdkKey(ValidKey());
    sim.InitializeSdk();
    engine.RunFor(2);
    watcher.lines.clear();
    return sim;
  }

  static engine::SimulatedAdSettings Filled(bool manual = false) {
    engine::SimulatedAdSettings s;
    s.manual = manual;
    for (auto f : {&s.interstitial, &s.rewarded, &s.appOpen, &s.banner, &s.mrec}) f->fillRate = 1;
    return s;
  }

  testing_support::TempDir data;
  AdWatcher watcher;
};

}  // namespace sdk_test
