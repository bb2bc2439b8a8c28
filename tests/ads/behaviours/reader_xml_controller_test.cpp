#include "ads/behaviours/reader_xml_controller.h"

#include "ads/behaviours/config_urls.h"
#include "ads/config/config_defaults.h"
#include "ads/config/string_cipher.h"
#include "tests/ads/behaviours/ad_test_fixture.h"
#include "tests/platform/web/test_http_server.h"

namespace {

using game::AdIDs;
using game::ReaderXMLController;

constexpr const char* kPassword = "Tr4ck-Pass";

// The start-up screen's controller: the reader asks it for its native banner.
class StartupStub : public engine::Behaviour {
 public:
  int bannerRuns = 0;
  void On_NativeBanRun() { ++bannerRuns; }
  static void Bind(engine::ClassBuilder<StartupStub>& c) { c.op("On_NativeBanRun", &StartupStub::On_NativeBanRun); }
};

std::string Doc(const std::string& attributes) { return "<Config><ADDIDs " + attributes + "/></Config>"; }

const std::string kRemoteUrls =
    R"(AO_UR="file://{streamingAssets}/remote/account.xml" GO_UR="file://{streamingAssets}/remote/global.xml")";

class ReaderTest : public ads_test::AdTest {
 protected:
  ReaderTest() {
    engine.classDb().Register<StartupStub, engine::Behaviour>("StartupStub");
    engine.settings().Set("config.password", nlohmann::json(kPassword).dump());
  }

  void WriteFile(const std::string& relative, const std::string& text) {
    const auto path = streaming / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  void WriteConfig(const std::string& relative, const std::string& xml, const std::string& password = kPassword) {
    WriteFile(relative, game::StringCipher::Encrypt(xml, password));
  }
  // The three files of a complete online chain.
  void WriteChain(const std::string& local =
                      Doc("MaxInster_ID=\"local-inter\" AO_N=\"Local Studio\" Tm_OpnAd=\"120\" " + kRemoteUrls)) {
    WriteConfig("Data.xml", local);
    WriteConfig(
        "remote/account.xml",
        Doc(R"(CheckAdIcon="true" PakgeA="https://cdn.example/icons/com.a.one.png" FULAdA="https://cdn.example/full/com.b.two.png")"));
    WriteConfig(
        "remote/global.xml",
        Doc(R"(MaxInster_ID="global-inter" CheckAdIcon="true" PakgeA="https://cdn.example/icons/com.c.three.png" )"
            R"(PakgeB="https://cdn.example/icons/com.installed.app.png" FULAdA="https://cdn.example/full/com.d.four.jpg")"));
  }

  ReaderXMLController* MakeReader() {
    auto* reader = engine.CreateGameObject("ReaderXML")->AddComponent<ReaderXMLController>();
    reader->AdsCaller = engine.LoadResource("AdsCaller");
    reader->AdIcon_Loader = engine.LoadResource("AdIconLoader");
    return reader;
  }
  bool ReaderGone() const { return !ReaderXMLController::instance; }
  int Drivers() const { return static_cast<int>(engine.FindObjectsOfType<game::Adscaller>().size()); }
  bool IconLoaderCreated() const { return engine.Find("AdIcon_Loader(Clone)") != nullptr; }
  std::vector<std::string> ChainLines() const {
    std::vector<std::string> out;
    for (const auto& t : logs.Texts())
      if (t == "localcomplete" || t == "Accountcomplete" || t == "globalcomplete" || t == "adiconloader" ||
          t == "filenotfound" || t == "xml path is null" || t.rfind("ex-", 0) == 0)
        out.push_back(t);
    return out;
  }
};

using Lines = std::vector<std::string>;

TEST_F(ReaderTest, OnlineChainAppliesAllThreeStagesCreatesDriverAndIconLoaderAndEnds) {
  SetDevice(true, "Android", {"com.installed.app"});
  WriteChain();
  auto* startup = engine.CreateGameObject("Startup");
  startup->SetTag("Player");
  auto* stub = startup->AddComponent<StartupStub>();
  MakeReader();

  ASSERT_TRUE(RunUntil([&] { return ReaderGone(); }));
  engine.RunFrames(3);
  EXPECT_EQ(ChainLines(), (Lines{"localcomplete", "Accountcomplete", "globalcomplete", "adiconloader"}));
  EXPECT_TRUE(AdIDs::is_ParsingDone);
  EXPECT_EQ(AdIDs::InterstitialAdUnitId(), "global-inter");
  EXPECT_EQ(AdIDs::Time_OpnAd, 150) << "the global element resets what it lacks";
  EXPECT_EQ(AdIDs::Account_Name(), "");
  EXPECT_EQ(AdIDs::icon_linkKey(), "#icon");
  EXPECT_EQ(AdIDs::fullinters_linkKey(), "%fulladd");
  EXPECT_TRUE(AdIDs::checkAdIcon);
  EXPECT_EQ(AdIDs::Iconlist, Lines{"https://cdn.example/icons/com.c.three.png"}) << "installed app left out";
  EXPECT_EQ(AdIDs::FullInst_list, Lines{"https://cdn.example/full/com.d.four.jpg"});
  EXPECT_EQ(Drivers(), 1);
  EXPECT_TRUE(IconLoaderCreated());
  EXPECT_EQ(stub->bannerRuns, 1);
  EXPECT_TRUE(device().NeverSleep());
  EXPECT_TRUE(logs.Contains("MAX SDK Initialized"));
  EXPECT_EQ(engine.runningRoutines(), 0u);
  for (const auto& t : logs.Texts()) {
    EXPECT_EQ(t.find(kPassword), std::string::npos) << t;
    EXPECT_EQ(t.find(std::string(game::kDefaultSdkKey)), std::string::npos) << t;
  }
}

TEST_F(ReaderTest, OfflineAtStartCreatesTheDriverAtOnceWithoutIconLoader) {
  SetDevice(false);
  WriteChain();
  MakeReader();
  ASSERT_TRUE(RunUntil([&] { return ReaderGone(); }));
  engine.RunGameTime(3);
  EXPECT_EQ(ChainLines(), Lines{});
  EXPECT_FALSE(AdIDs::is_ParsingDone);
  EXPECT_EQ(AdIDs::InterstitialAdUnitId(), "local-inter") << "the local stage was applied";
  EXPECT_EQ(Drivers(), 1);
  EXPECT_FALSE(IconLoaderCreated());
}

TEST_F(ReaderTest, ElsewhereThanAndroidTheLocalFileIsReadFromDiskWithoutTheScheduledStep) {
  SetDevice(true, "LinuxPlayer", {"com.installed.app"});
  WriteChain();
  auto* reader = MakeReader();
  engine.Step();  // Start reads and applies the local file at once
  EXPECT_EQ(reader->xmlpath, "file://" + streaming.string() + "/remote/account.xml");
  ASSERT_TRUE(RunUntil([&] { return ReaderGone(); }));
  EXPECT_EQ(ChainLines(), (Lines{"localcomplete", "Accountcomplete", "globalcomplete", "adiconloader"}));
  EXPECT_EQ(AdIDs::Iconlist.size(), 2u) << "no app counts as installed off Android";
}

TEST_F(ReaderTest, AMissingLocalFileIsARequestErrorOnAndroidAndAnErrorOnDisk) {
  struct Case {
    const char* platform;
    Lines lines;
    int drivers;
    bool readerGone;
  };
  const Case cases[] = {
      {"Android", {"filenotfound"}, 1, true},
      {"LinuxPlayer", {"ex-Could not find file \"" + (streaming / "Data.xml").string() + "\""}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    engine.registry().Clear();
    for (auto* r : engine.FindObjectsOfType<ReaderXMLController>()) engine.Destroy(&r->gameObject());
    for (auto* d : engine.FindObjectsOfType<game::Adscaller>()) engine.Destroy(&d->gameObject());
    engine.Step();
    logs.Clear();
    SetDevice(true, c.platform);
    MakeReader();
    RunUntil([&] { return ReaderGone(); }, c.readerGone ? 5 : 0.2);
    engine.RunGameTime(3);
    EXPECT_EQ(ChainLines(), c.lines);
    EXPECT_EQ(Drivers(), c.drivers);
    EXPECT_EQ(ReaderGone(), c.readerGone);
  }
}

TEST_F(ReaderTest, AnEmptyAccountUrlStopsTheChainAndOnAndroidTheScheduledStepStillCreatesTheDriver) {
  WriteChain(Doc("MaxInster_ID=\"local-inter\""));
  auto* reader = MakeReader();
  engine.RunGameTime(1.0);
  EXPECT_EQ(ChainLines(), (Lines{"localcomplete", "xml path is null"}));
  EXPECT_EQ(Drivers(), 0);
  engine.RunGameTime(0.6);
  EXPECT_EQ(ChainLines(), (Lines{"localcomplete", "xml path is null", "localcomplete", "adiconloader"}));
  EXPECT_EQ(Drivers(), 1);
  EXPECT_TRUE(IconLoaderCreated());
  EXPECT_FALSE(ReaderGone()) << "the reader stays idle";
  EXPECT_TRUE(reader->is_Available_adscallerobj);
  EXPECT_FALSE(AdIDs::is_ParsingDone);
}

TEST_F(ReaderTest, LinkPropertiesAndTheInstalledCheckByTheirNames) {
  SetDevice(true, "Android", {"com.installed.app"});
  WriteConfig("Data.xml", Doc(R"(AO_UR="file://{streamingAssets}/remote/account.xml")"));
  WriteConfig("remote/account.xml",
              Doc(R"(CheckAdIcon="true" PakgeA="https://cdn.example/icons/com.a.one.png" )"
                  R"(PakgeB="https://cdn.example/icons/..\..\x.png" FULAdF="https://cdn.example/full/com.b.two.png")"));
  auto* reader = MakeReader();
  ASSERT_TRUE(RunUntil([&] { return logs.Contains("xml path is null"); }));
  EXPECT_EQ(reader->Account_UR, "file://{streamingAssets}/remote/account.xml");
  EXPECT_EQ(reader->Game_UR, "");
  EXPECT_EQ(reader->ICON_AdA, "https://cdn.example/icons/com.a.one.png");
  EXPECT_EQ(reader->ICON_AdB, "https://cdn.example/icons/..\\..\\x.png");
  EXPECT_EQ(reader->Fullscreen_AdF, "https://cdn.example/full/com.b.two.png");
  EXPECT_EQ(AdIDs::Iconlist, Lines{"https://cdn.example/icons/com.a.one.png"});
  EXPECT_TRUE(logs.Contains(R"(house-ad entry skipped, no valid package id: "https://cdn.example/icons/..\..\x.png")"));

  EXPECT_TRUE(reader->isapppresent("com.installed.app"));
  EXPECT_FALSE(reader->isapppresent("com.other.app"));
  SetDevice(true, "LinuxPlayer", {"com.installed.app"});
  EXPECT_FALSE(reader->isapppresent("com.installed.app")) << "off Android nothing counts as installed";
}

TEST_F(ReaderTest, RequestErrorsAndUnusableFilesOfTheAccountStage) {
  engine::test::TestHttpServer server;
  InstallWeb(1.0);  // the slow answer comes after 5 s
  struct Case {
    const char* name;
    std::string accountUrl;
    std::string accountFile;  // written beside Data.xml when the URL is a file URL
    std::string line;         // the line that ends the stage
    bool readerGone;
    std::string reason;  // the reason logged after "filenotfound"; empty: not checked
  };
  const std::string fileUrl = "file://{streamingAssets}/remote/account.xml";
  const Case cases[] = {
      {"404", server.Url("/missing"), "", "filenotfound", true, "HTTP/1.1 404 Not Found"},
      {"slow answer past the time-out", server.Url("/slow"), "", "filenotfound", true, "Timeout was reached"},
      {"truncated body", server.Url("/truncated"), "", "filenotfound", true, ""},
      {"answer over the configuration size limit", server.Url("/big?300000"), "", "filenotfound", true,
       "Body larger than 262144 bytes"},
      {"missing file", "file://{streamingAssets}/remote/none.xml", "", "filenotfound", true,
       "Couldn't read a file:// file"},
      {"file URL written out in the configuration", "file://" + (streaming / "remote/account.xml").string(),
       game::StringCipher::Encrypt(Doc("AO_N=\"x\""), kPassword), "filenotfound", true,
       "file URLs are allowed only for URLs the game builds itself"},
      {"link climbing out of the streaming-assets folder",
       "file://{streamingAssets}/../StreamingAssets/remote/account.xml",
       game::StringCipher::Encrypt(Doc("AO_N=\"x\""), kPassword), "filenotfound", true,
       "file URLs are allowed only for URLs the game builds itself"},
      {"not Base64", fileUrl, "this is not *base64*", "ex-", false, ""},
      {"wrong password", fileUrl, game::StringCipher::Encrypt(Doc("AO_N=\"x\""), "other"), "ex-", false, ""},
      {"not XML", fileUrl, game::StringCipher::Encrypt("<Config><ADDIDs AO_N=\"x\"></Config>", kPassword), "ex-", false,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine.registry().Clear();
    for (auto* r : engine.FindObjectsOfType<ReaderXMLController>()) engine.Destroy(&r->gameObject());
    for (auto* d : engine.FindObjectsOfType<game::Adscaller>()) engine.Destroy(&d->gameObject());
    engine.Step();
    logs.Clear();
    SetDevice(true, "LinuxPlayer");
    WriteConfig("Data.xml", Doc("AO_UR=\"" + c.accountUrl + "\""));
    std::filesystem::remove(streaming / "remote/account.xml");
    if (!c.accountFile.empty()) WriteFile("remote/account.xml", c.accountFile);

    MakeReader();
    const bool ended = RunUntil([&] {
      const auto lines = ChainLines();
      return lines.size() >= 2;
    });
    ASSERT_TRUE(ended);
    engine.RunFrames(3);
    const auto lines = ChainLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "localcomplete");
    EXPECT_EQ(lines[1].rfind(c.line, 0), 0u) << lines[1];
    EXPECT_FALSE(logs.Contains("Accountcomplete"));
    EXPECT_FALSE(AdIDs::is_ParsingDone);
    EXPECT_EQ(ReaderGone(), c.readerGone);
    EXPECT_EQ(Drivers(), c.readerGone ? 1 : 0) << "a request error creates the driver, a bad file does not";
    if (!c.reason.empty()) {
      bool found = false;
      for (const auto& t : logs.Texts())
        found = found || (t.rfind("ReaderXMLController: cannot read ", 0) == 0 && t.ends_with(": " + c.reason));
      EXPECT_TRUE(found) << "no reason line ending in: " << c.reason;
    }
    for (const auto& t : logs.Texts()) EXPECT_EQ(t.find(kPassword), std::string::npos) << t;
  }
}

TEST_F(ReaderTest, HeadlessAServerThatNeverAnswersTimesOutAfterTheSettingInTheLogsOwnTime) {
  engine::test::TestHttpServer server;  // "/slow" answers only after 5 s
  constexpr double kTimeout = 2.0;
  InstallWeb(kTimeout);
  WriteConfig("Data.xml", Doc("AO_UR=\"" + server.Url("/slow") + "\""));
  const auto wallStart = std::chrono::steady_clock::now();
  MakeReader();
  ASSERT_TRUE(RunUntil([&] { return logs.Contains("filenotfound"); }));
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const auto at = [&](const std::string& text, int nth) {
    for (const auto& e : logs.entries)
      if (e.text == text && nth-- == 0) return e.realtime;
    return -1.0;
  };
  const double asked = at("localcomplete", 0);
  // The time-out in the log's own time, and the 1.5 s step of the shipped
  // stage ("localcomplete" again) in step with it while the request waited.
  EXPECT_NEAR(at("filenotfound", 0) - asked, kTimeout, 0.1);
  EXPECT_NEAR(at("localcomplete", 1) - asked, 1.5, 0.05);
  EXPECT_GE(wall, kTimeout - 0.1) << "the simulated clock did not race ahead of the wall clock";
  EXPECT_LT(wall, kTimeout + 2);
  EXPECT_EQ(Drivers(), 1);
}

TEST_F(ReaderTest, ASlowRequestOnAndroidLeavesExactlyOneDriver) {
  engine::test::TestHttpServer server;
  InstallWeb(0.5);
  WriteConfig("Data.xml", Doc("AO_UR=\"" + server.Url("/slow") + "\""));
  MakeReader();
  ASSERT_TRUE(RunUntil([&] { return ReaderGone(); }));
  engine.RunFrames(3);
  EXPECT_TRUE(logs.Contains("filenotfound"));
  EXPECT_EQ(Drivers(), 1) << "the scheduled step and the request error do not both create one";
}

TEST_F(ReaderTest, GoingOfflineBetweenStagesStopsAtTheNextCompletionWithoutADriver) {
  WriteChain();
  const int sink = engine.log().AddSink([&](const engine::LogEntry& e) {
    if (e.text == "localcomplete") SetOnline(false);
  });
  MakeReader();
  ASSERT_TRUE(RunUntil([&] { return ReaderGone(); }));
  engine.log().RemoveSink(sink);
  engine.RunGameTime(3);
  EXPECT_EQ(ChainLines(), Lines{"localcomplete"});
  EXPECT_FALSE(AdIDs::is_ParsingDone);
  EXPECT_TRUE(AdIDs::checkAdIcon) << "the account stage was still applied";
  EXPECT_EQ(Drivers(), 0) << "the scheduled step died with the reader";
}

TEST_F(ReaderTest, ADocumentWithoutSettingsElementsStillCompletesTheStage) {
  SetDevice(false, "LinuxPlayer");
  WriteConfig("Data.xml", "<Config><Other MaxInster_ID=\"x\"/></Config>");
  MakeReader();
  engine.RunFrames(3);
  EXPECT_TRUE(ReaderGone());
  EXPECT_EQ(AdIDs::InterstitialAdUnitId(), std::nullopt);
  EXPECT_EQ(AdIDs::Time_OpnAd, 200);
  EXPECT_EQ(Drivers(), 1);
}

TEST_F(ReaderTest, AbsentUnitIdsTakeTheStandInIdsOfTheSettings) {
  SetDevice(false, "LinuxPlayer");
  engine.settings().Set("ads.adUnitId", nlohmann::json("stand-in-unit").dump());
  engine.settings().Set("ads.appOpenAdUnitId", nlohmann::json("stand-in-open").dump());
  WriteConfig("Data.xml", Doc("MaxVideo_ID=\"video-from-file\""));
  MakeReader();
  engine.RunFrames(3);
  EXPECT_EQ(AdIDs::RewardedAdUnitId(), "video-from-file");
  EXPECT_EQ(AdIDs::InterstitialAdUnitId(), "stand-in-unit");
  EXPECT_EQ(AdIDs::BannerAdUnitId(), "stand-in-unit");
  EXPECT_EQ(AdIDs::AppOpenAdUnitId(), "stand-in-open");
}

TEST_F(ReaderTest, TheShippedConfigurationRunsTheWholeChainFromFileUrls) {
  deviceSettings.streamingAssetsPath = GAME_SOURCE_DIR "/assets/StreamingAssets";
  streaming = deviceSettings.streamingAssetsPath;
  engine.settings().Set("config.password", nlohmann::json(std::string(game::kDefaultConfigPassword)).dump());
  SetDevice(true);
  MakeReader();
  ASSERT_TRUE(RunUntil([&] { return ReaderGone(); }));
  engine.RunFrames(3);
  const auto lines = ChainLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "localcomplete");
  EXPECT_EQ(lines[1], "Accountcomplete");
  EXPECT_TRUE(AdIDs::is_ParsingDone);
  EXPECT_TRUE(AdIDs::InterstitialAdUnitId().has_value());
  EXPECT_EQ(Drivers(), 1);
  EXPECT_TRUE(logs.Contains("MAX SDK Initialized"));
}

TEST(ConfigUrlsTest, PlaceholderAndFileUrlsAreAbsoluteAndEncoded) {
  struct Case {
    std::string url;
    std::filesystem::path folder;
    std::string expected;
  };
  const Case cases[] = {
      {"file://{streamingAssets}/remote/account.xml", "/opt/game/StreamingAssets",
       "file:///opt/game/StreamingAssets/remote/account.xml"},
      {"file://{streamingAssets}/a.xml", "/opt/my game/#1/", "file:///opt/my%20game/%231/a.xml"},
      {"https://cdn.example/{streamingAssets}", "/x", "https://cdn.example//x"},
      {"https://cdn.example/global.xml", "/x", "https://cdn.example/global.xml"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::ExpandStreamingAssets(c.url, c.folder), c.expected) << c.url;
  EXPECT_EQ(game::FileUrl("/opt/game/Data.xml"), "file:///opt/game/Data.xml");
  EXPECT_EQ(game::FileUrl("rel/Data.xml"), "file://" + (std::filesystem::current_path() / "rel/Data.xml").string());
}

}  // namespace
