#include "ads/behaviours/reader_xml_controller.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ads/behaviours/ad_runtime.h"
#include "ads/behaviours/config_urls.h"
#include "ads/config/ad_ids.h"
#include "ads/config/config_apply.h"
#include "ads/config/config_defaults.h"
#include "ads/config/config_error.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/web/web_await.h"
#include "platform/web/web_client.h"

namespace game {

namespace {

std::string ReadTextFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Could not find file \"" + path.string() + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("Could not read file \"" + path.string() + "\"");
  return text.str();
}

}  // namespace

void ReaderXMLController::Bind(engine::ClassBuilder<ReaderXMLController>& c) {
  c.field("AdsCaller", &ReaderXMLController::AdsCaller, "template of the ad driver object");
  c.field("AdIcon_Loader", &ReaderXMLController::AdIcon_Loader, "template of the house-ad icon loader");
  c.op("start_adscallerobj", &ReaderXMLController::start_adscallerobj, "creates the ad driver object");
  c.op("show_startappadd", &ReaderXMLController::show_startappadd,
       "creates the driver and the icon loader unless the driver exists");
  c.op("parsing_done", &ReaderXMLController::parsing_done, "completes the current stage");
}

void ReaderXMLController::Awake() {
  instance = this;
  engine().DontDestroyOnLoad(&gameObject());
  if (auto* device = engine().Service<engine::Device>()) device->SetNeverSleep(true);
  encryption_password = engine().settings().GetString("config.password", std::string(kDefaultConfigPassword));
}

void ReaderXMLController::Start() {
  is_Available_adscallerobj = false;
  AdIDs::set_icon_linkKey(std::string(kIconLinkKey));
  AdIDs::set_fullinters_linkKey(std::string(kFullintersLinkKey));
  type_xml = XMLType::local;
  const auto* device = engine().Service<engine::Device>();
  const std::filesystem::path folder = device ? device->StreamingAssetsPath() : std::filesystem::path();
  time_MainLoading = 20;
  if (IsAndroid(engine())) {
    // On the phone the folder is inside the app package: read it as a URL.
    xmlpath = FileUrl(folder / "Data.xml");
    StartCoroutine(ReadXml(xmlpath));
  } else {
    xmlpath = (folder / "Data.xml").string();
    ReadLocalFromDisk();
  }
}

void ReaderXMLController::ReadLocalFromDisk() {
  std::string text;
  try {
    text = ReadTextFile(xmlpath);
  } catch (const std::exception& e) {
    Log(std::string("ex-") + e.what());
    return;
  }
  ParseStage(text);
}

engine::Routine ReaderXMLController::ReadXml(std::string url) {
  xmlpath = url;
  if (xmlpath.empty()) {
    Log("xml path is null");
    co_return;
  }
  // The local stage's URL is built by Start from the streaming-assets folder,
  // and a configuration may link into that folder; every other link came
  // from configuration text and must be http or https.
  engine::RequestOptions options;
  const bool gameBuilt = type_xml == XMLType::local || IsStreamingAssetsLink(xmlpath);
  options.origin = gameBuilt ? engine::UrlOrigin::Game : engine::UrlOrigin::Outside;
  options.maxBytes = engine().settings().GetInt("web.maxConfigBytes", 256 * 1024);
  const auto* device = engine().Service<engine::Device>();
  if (device) xmlpath = ExpandStreamingAssets(xmlpath, device->StreamingAssetsPath());

  bool failed = true;
  std::string text, reason;
  if (auto* web = engine().Service<engine::WebClient>()) {
    auto request = web->Get(xmlpath, options);
    co_await request;
    failed = request->IsError();
    if (failed) reason = request->Error();
    if (!failed) text = request->Text();
  } else {
    reason = "no web client is installed";
    LogError("ReaderXMLController: no web client is installed");
  }
  if (failed) {
    Log("filenotfound");
    Log("ReaderXMLController: cannot read " + xmlpath + ": " + reason);
    try {
      if (!is_Available_adscallerobj) {
        is_Available_adscallerobj = true;
        CreateDriver();
      }
    } catch (const std::exception& e) {
      Log(std::string("ex-") + e.what());
    }
    engine().Destroy(&gameObject());
    co_return;
  }
  ParseStage(text);
}

void ReaderXMLController::ParseStage(const std::string& fileText) {
  try {
    xmlObj = OpenConfig(fileText, encryption_password);
    ConfigEnvironment environment;
    environment.isAndroid = IsAndroid(engine());
    environment.isInstalled = [this](const std::string& packageId) { return isapppresent(packageId); };
    environment.log = [this](const std::string& line) { Log(line); };
    AdStandIns standIns = StandIns(engine());
    environment.builtInSdkKey = std::move(standIns.sdkKey);
    environment.builtInAdUnitId = std::move(standIns.adUnitId);
    environment.builtInAppOpenAdUnitId = std::move(standIns.appOpenAdUnitId);
    ApplyConfigDocument(*xmlObj, type_xml, *this, environment);
  } catch (const std::exception& e) {
    Log(std::string("ex-") + e.what());
    return;
  }
  parsing_done();
}

void ReaderXMLController::parsing_done() {
  try {
    const bool online = IsOnline(engine());
    if (online && type_xml == XMLType::local) {
      if (IsAndroid(engine())) Invoke("show_startappadd", 1.5f);
      type_xml = XMLType::Acount;
      Log("localcomplete");
      StartCoroutine(ReadXml(Account_UR));
    } else if (online && type_xml == XMLType::Acount) {
      type_xml = XMLType::Global;
      Log("Accountcomplete");
      StartCoroutine(ReadXml(Game_UR));
    } else if (online && type_xml == XMLType::Global) {
      AdIDs::is_ParsingDone = true;
      time_MainLoading = 5;
      ShowStartupNativeBanner();
      if (!is_Available_adscallerobj) {
        is_Available_adscallerobj = true;
        CreateDriver();
        Log("globalcomplete");
        Log("adiconloader");
        CreateIconLoader();
      }
      engine().Destroy(&gameObject());
    } else if (type_xml == XMLType::local) {
      AdIDs::is_ParsingDone = false;
      time_MainLoading = 2;
      if (!is_Available_adscallerobj) {
        is_Available_adscallerobj = true;
        CreateDriver();
      }
      engine().Destroy(&gameObject());
    } else {
      AdIDs::is_ParsingDone = false;
      engine().Destroy(&gameObject());
    }
  } catch (const std::exception& e) {
    Log(std::string("ex-") + e.what());
  }
}

void ReaderXMLController::show_startappadd() {
  try {
    if (is_Available_adscallerobj) return;
    is_Available_adscallerobj = true;
    CreateDriver();
    Log("localcomplete");
    Log("adiconloader");
    CreateIconLoader();
  } catch (const std::exception& e) {
    Log(std::string("ex-") + e.what());
  }
}

void ReaderXMLController::start_adscallerobj() { CreateDriver(); }

bool ReaderXMLController::isapppresent(const std::string& app_packagename) const {
  if (!IsAndroid(engine())) return false;
  const auto* device = engine().Service<engine::Device>();
  try {
    return device && device->IsAppInstalled(app_packagename);
  } catch (...) {
    return false;
  }
}

void ReaderXMLController::CreateDriver() {
  if (!AdsCaller) throw std::runtime_error("ReaderXMLController: AdsCaller is not set");
  engine().Instantiate(*AdsCaller);
}

void ReaderXMLController::CreateIconLoader() {
  if (!AdIcon_Loader) throw std::runtime_error("ReaderXMLController: AdIcon_Loader is not set");
  engine().Instantiate(*AdIcon_Loader);
}

void ReaderXMLController::ShowStartupNativeBanner() {
  // The start-up screen's controller carries the "Player" tag; what its
  // handler throws is logged by the engine and does not stop the stage.
  if (engine::GameObject* startup = engine().FindWithTag("Player")) engine().SendMessage(*startup, "On_NativeBanRun");
}

}  // namespace game
