#include "app/game_setup.h"

#include <cstdlib>
#include <memory>

#include "ads/behaviours/register_ad_types.h"
#include "app/analytics_place.h"
#include "app/demo/demo_behaviours.h"
#include "app/game_version.h"
#include "app/known_settings.h"
#include "levels/register_level_types.h"
#include "core/canvas/register_canvas_types.h"
#include "core/parking/register_parking_types.h"
#include "core/rewards/register_rewards_types.h"
#include "core/register_core_types.h"
#include "core/vehicles/register_vehicle_types.h"
#include "menus/house_ads/register_house_ad_types.h"
#include "menus/register_menu_types.h"
#include "platform/device/device.h"
#include "platform/engine/console.h"
#include "platform/media/media_types.h"
#include "platform/engine/quoted_text.h"
#include "platform/physics/physics_world.h"
#include "platform/render/data/render_data_types.h"
#include "platform/sdk/jsonl_analytics.h"
#include "platform/sdk/sdk_install.h"
#include "platform/sdk/simulated_ad_mediation.h"
#include "platform/sdk/simulated_consent.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/player_input.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicles/vehicle_types.h"
#include "platform/store/key_value_store.h"
#include "platform/web/web_client.h"
#include "platform/web/web_pump.h"

namespace game::app {

namespace {

std::filesystem::path DefaultDataDir(const engine::Settings& settings) {
  const std::string configured = settings.GetString("data.dir");
  if (!configured.empty()) return configured;
  const std::string packageId = settings.GetString("app.packageId", "game");
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / packageId;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / packageId;
  return std::filesystem::path("userdata");
}

}  // namespace

void RegisterAllTypes(engine::ClassDb& db) {
  game::RegisterAdTypes(db);
  RegisterGameTypes(db);
}

void RegisterGameTypes(engine::ClassDb& db) {
  engine::RegisterMediaTypes(db);
  engine::RegisterRenderDataTypes(db);
  engine::RegisterUiTypes(db);
  engine::RegisterPhysicsTypes(db);
  engine::RegisterVehicleTypes(db);
  engine::RegisterTweenTypes(db);
  game::RegisterCoreTypes(db);
  game::RegisterCoreVehicleTypes(db);
  game::RegisterParkingTypes(db);
  game::RegisterCanvasTypes(db);
  game::RegisterRewardsTypes(db);
  game::RegisterLevelTypes(db);
  game::RegisterHouseAdTypes(db);
  game::RegisterMenuTypes(db);
  demo::RegisterDemoTypes(db);
}

AnalyticsSessionEnd::~AnalyticsSessionEnd() {
  if (auto* analytics = dynamic_cast<engine::JsonlAnalytics*>(engine_.Service<engine::Analytics>()))
    analytics->EndSession();
}

std::filesystem::path DataFolder(const GameConfig& config, const engine::Settings& settings) {
  return config.dataDir ? *config.dataDir : DefaultDataDir(settings);
}

std::string ReadSettings(const GameConfig& config, engine::Settings& settings) {
  settings.SetKnown(KnownSettings(), " (--help-settings lists the settings)");
  std::error_code ec;
  if (!std::filesystem::is_directory(config.assetsPath / "settings", ec))
    return "no game assets in " + engine::Quoted(config.assetsPath.string(), 200) +
           " (run the game from the folder that holds assets/)";
  for (const char* file : {"game.json", "sdk.json"})
    if (auto err = settings.LoadFile(config.assetsPath / "settings" / file); !err.empty()) return err;
  if (config.settingsFile)
    if (auto err = settings.LoadFile(*config.settingsFile); !err.empty()) return "--settings " + err;
  for (const auto& o : config.overrides)
    if (auto err = settings.ApplyOverride(o); !err.empty()) return "--set " + engine::Quoted(o, 60) + ": " + err;
  if (auto err = engine::SimulatedAdSettings::Check(settings); !err.empty()) return err;
  const std::string streamingAssets = settings.GetString("device.streamingAssets");
  if (!streamingAssets.empty() && !std::filesystem::is_directory(streamingAssets, ec))
    return "device.streamingAssets: " + engine::Quoted(streamingAssets, 200) + " is not a folder";
  return {};
}

Game PrepareGame(const GameConfig& config, engine::Settings settings) {
  Game game;
  engine::EngineOptions options;
  options.simulatedClock = config.headless || config.fixedStep;
  options.headless = config.headless;
  options.seed = config.seed;
  options.assetsPath = config.assetsPath;
  game.engine = std::make_unique<engine::Engine>(options);
  engine::Engine& e = *game.engine;
  e.settings() = std::move(settings);
  // The console for people on standard output; how verbose it is is a setting.
  if (config.logToStdout) {
    auto console = std::make_shared<engine::Console>();
    console->SetVerbose(e.settings().GetBool("console.verbose"));
    e.log().AddSink([console](const engine::LogEntry& line) { console->Write(line); });
  }
  RegisterAllTypes(e.classDb());
  if (auto err = e.LoadBuildList(); !err.empty()) game.errors.push_back(err);
  return game;
}

void StartGame(Game& game, const GameConfig& config) {
  engine::Engine& e = *game.engine;
  auto fail = [&](const std::string& text) {
    e.log().LogError(text);
    game.errors.push_back(text);
  };

  const std::filesystem::path dataDir = DataFolder(config, e.settings());
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) fail("cannot create the data folder " + dataDir.string() + ": " + ec.message());

  auto logLine = [&e](const std::string& text) { e.log().LogError(text); };
  e.Provide(engine::KeyValueStore::Open(dataDir, logLine));

  engine::DeviceSettings device;
  device.headless = config.headless;
  device.platform = e.settings().GetString("device.platform", "Android");
  device.packageId = e.settings().GetString("app.packageId", "com.example.game");
  if (e.settings().Has("device.internet")) device.internetOverride = e.settings().GetBool("device.internet");
  device.installedApps = e.settings().GetStringList("device.installedApps");
  const std::string streamingAssets = e.settings().GetString("device.streamingAssets");
  device.streamingAssetsPath =
      std::filesystem::absolute(streamingAssets.empty() ? config.assetsPath / "StreamingAssets"
                                                     : std::filesystem::path(streamingAssets));
  device.persistentDataPath = std::filesystem::absolute(dataDir);
  e.Provide(std::make_unique<engine::Device>(device, logLine));
  engine::SdkInstallOptions sdks;
  sdks.version = kGameVersion;
  sdks.analyticsSession = config.analyticsSession;
  sdks.launchUtc = config.launchUtc;
  engine::InstallSdks(e, sdks);
  if (auto* analytics = dynamic_cast<engine::JsonlAnalytics*>(e.Service<engine::Analytics>()))
    analytics->SetPlace([engine = &e] { return GameAnalyticsPlace(*engine); });
  // Nothing can be touched while a full-screen ad or the consent form is up.
  engine::PlayerInput::Of(e).SetScreenCovered([&e] {
    const auto* ads = dynamic_cast<const engine::SimulatedAdMediation*>(e.Service<engine::AdMediation>());
    const auto* consent = dynamic_cast<const engine::SimulatedConsent*>(e.Service<engine::Consent>());
    return (ads && ads->Overlay().fullscreen) || (consent && consent->FormVisible());
  });
  engine::InstallPhysics(e);
  engine::InstallTweens(e);

  engine::WebSettings web;
  web.timeoutSeconds = e.settings().GetDouble("web.timeoutSeconds", 20);
  web.clock = engine::EngineRealTime(e);  // time-outs in the game's own time, headless too
  e.Provide(std::make_unique<engine::WebClient>(web));
  if (config.settledWeb) {
    engine::WebPump::Settled settled;
    settled.wallLimitSeconds = web.timeoutSeconds;
    e.AddSystem(std::make_unique<engine::WebPump>(settled));
  } else {
    e.AddSystem(std::make_unique<engine::WebPump>());
  }
}

Game CreateGame(const GameConfig& config) {
  engine::Settings settings;
  const std::string settingsError = ReadSettings(config, settings);
  Game game = PrepareGame(config, std::move(settings));
  if (!settingsError.empty()) game.errors.insert(game.errors.begin(), settingsError);
  for (const std::string& error : game.errors) game.engine->log().LogError(error);
  StartGame(game, config);
  return game;
}

}  // namespace game::app
