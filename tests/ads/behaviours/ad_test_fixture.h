// Fixture of the ad behaviour tests: a fresh engine with a Device on
// temporary folders (online, Android unless a test says otherwise), the SDKs
// installed with the simulated ad network in manual mode, a web client polled
// every frame, and every static of the ad engine reset before and after.
#pragma once

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "ads/behaviours/adscaller.h"
#include "ads/behaviours/internet_ck_handler.h"
#include "ads/behaviours/main_ads_manager_controller.h"
#include "ads/behaviours/register_ad_types.h"
#include "ads/config/ad_ids.h"
#include "platform/device/device.h"
#include "platform/sdk/sdk_install.h"
#include "platform/sdk/simulated_ad_mediation.h"
#include "platform/web/web_client.h"
#include "platform/web/web_pump.h"
#include "tests/support/engine_fixture.h"

namespace ads_test {

inline constexpr const char* kInter = "inter-unit";
inline constexpr const char* kVideo = "video-unit";
inline constexpr const char* kBanner = "banner-unit";
inline constexpr const char* kMRec = "mrec-unit";
inline constexpr const char* kAppOpen = "appopen-unit";

// The icon-loader prefab carries the house-ad screens' loader, a layer above
// the ad engine; these tests load the prefab with an inert class of that name.
class IconLoaderStandIn : public engine::Behaviour {};

class AdTest : public ::testing::Test {
 protected:
  explicit AdTest(std::filesystem::path assets = GAME_SOURCE_DIR "/assets", bool iconLoaderStandIn = true)
      : engine(testing_support::TestOptions(std::move(assets))), logs(engine.log()) {
    game::RegisterAdTypes(engine.classDb());
    if (iconLoaderStandIn) engine.classDb().Register<IconLoaderStandIn, engine::Behaviour>("AdIcon_Loader");
    SetDevice(true);
    InstallWeb();
    InstallAds(true);
  }

  void SetDevice(bool online, std::string platform = "Android", std::vector<std::string> installed = {}) {
    deviceSettings.internetOverride = online;
    deviceSettings.platform = std::move(platform);
    deviceSettings.installedApps = std::move(installed);
    deviceSettings.packageId = "com.example.trucks";
    deviceSettings.streamingAssetsPath = streaming;
    deviceSettings.persistentDataPath = data.path() / "persistent";
    engine.Provide(std::make_unique<engine::Device>(deviceSettings));
  }
  // A new Device with the same settings but this reachability.
  void SetOnline(bool online) {
    deviceSettings.internetOverride = online;
    engine.Provide(std::make_unique<engine::Device>(deviceSettings));
  }
  engine::Device& device() { return *engine.Service<engine::Device>(); }

  void InstallWeb(double timeoutSeconds = 20) {
    engine::WebSettings web;
    web.timeoutSeconds = timeoutSeconds;
    web.connectTimeoutSeconds = timeoutSeconds;
    web.clock = engine::EngineRealTime(engine);  // as the game sets it up
    engine.Provide(std::make_unique<engine::WebClient>(web));
    if (!engine.GetSystem<engine::WebPump>()) engine.AddSystem(std::make_unique<engine::WebPump>());
  }

  void InstallAds(bool manual) {
    engine.settings().Set("sdk.mediation.manual", manual ? "true" : "false");
    engine.settings().Set("sdk.mediation.fillRate", "1");
    engine::InstallSdks(engine, {.headless = true, .version = {}, .analyticsSession = {}, .launchUtc = {}});
    sim = dynamic_cast<engine::SimulatedAdMediation*>(engine.Service<engine::AdMediation>());
  }

  static void SetUnitIds() {
    game::AdIDs::set_InterstitialAdUnitId(kInter);
    game::AdIDs::set_RewardedAdUnitId(kVideo);
    game::AdIDs::set_BannerAdUnitId(kBanner);
    game::AdIDs::set_MRecAdUnitId(kMRec);
    game::AdIDs::set_AppOpenAdUnitId(kAppOpen);
  }

  // Steps frames until pred holds or the wall-clock budget is spent (web
  // requests finish in real time, whatever the simulated clock says).
  bool RunUntil(const std::function<bool()>& pred, double wallSeconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }

  // The ad driver on its own object, with the SDK initialised and its
  // formats set up (loads requested, banner created).
  game::Adscaller* MakeDriver() {
    if (!game::AdIDs::InterstitialAdUnitId()) SetUnitIds();
    auto* driver = engine.CreateGameObject("AdsCaller")->AddComponent<game::Adscaller>();
    engine.RunFrames(3);
    EXPECT_TRUE(logs.Contains("MAX SDK Initialized"));
    return driver;
  }
  // Fills the loads the driver requested.
  void FillLoads(bool banner = true, bool mrec = true) {
    using engine::AdFormat;
    sim->CompleteLoad(AdFormat::Interstitial, kInter);
    sim->CompleteLoad(AdFormat::Rewarded, kVideo);
    if (banner) sim->CompleteLoad(AdFormat::Banner, kBanner);
    if (mrec) sim->CompleteLoad(AdFormat::MRec, kMRec);
    engine.Step();
  }
  game::MainAdsManagerController* MakeOrchestrator() {
    auto* m = engine.CreateGameObject("MainAdsManager")->AddComponent<game::MainAdsManagerController>();
    engine.Step();
    return m;
  }
  // The guard with its canvas, two panels and the black cover as children.
  game::InternetCK_Handler* MakeGuard() {
    engine::GameObject* root = engine.CreateGameObject("InternetCK");
    const auto child = [&](const char* name, bool active) {
      engine::GameObject* o = engine.CreateGameObject(name);
      o->transform().SetParent(&root->transform());
      o->SetActive(active);
      return o;
    };
    engine::GameObject* canvas = child("WifiCanvas", false);
    engine::GameObject* noWifi = child("PanelNoWifi", true);
    engine::GameObject* alert = child("PanelAlertWifi", false);
    noWifi->transform().SetParent(&canvas->transform());
    alert->transform().SetParent(&canvas->transform());
    engine::GameObject* black = child("BlackFScreen", false);
    auto* guard = root->AddComponent<game::InternetCK_Handler>();
    guard->WifiCanvas = canvas;
    guard->PanelNoWifi = noWifi;
    guard->PanelAlertWifi = alert;
    guard->BlackFScreen = black;
    return guard;
  }

  // The analytics file's events, parsed with their key order kept.
  std::vector<nlohmann::ordered_json> AnalyticsEvents() const {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(data.path() / "persistent" / engine::kAnalyticsFileName);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }

  size_t Calls(const std::string& call) const { return sim->CountCalls(call); }

  testing_support::TempDir data;
  std::filesystem::path streaming = data.path() / "StreamingAssets";
  engine::DeviceSettings deviceSettings;
  engine::Engine engine;
  testing_support::LogCapture logs;
  engine::SimulatedAdMediation* sim = nullptr;
};

// A temporary assets folder with the scenes some tests load.
struct TempAssets {
  TempAssets() {
    for (const char* scene : {"FullScrenInstertitial", "Startup", "Menu"}) {
      std::filesystem::create_directories(dir.path() / "scenes");
      std::ofstream(dir.path() / "scenes" / (std::string(scene) + ".json"))
          << R"({"objects": [{"name": ")" << scene << R"(Root"}]})";
    }
  }
  testing_support::TempDir dir;
};

class AdSceneTest : private TempAssets, public AdTest {
 protected:
  AdSceneTest() : TempAssets(), AdTest(TempAssets::dir.path()) {}
};

}  // namespace ads_test
