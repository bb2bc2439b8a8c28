#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/settings.h"
#include "platform/sdk/jsonl_analytics.h"
#include "platform/sdk/simulated_ad_settings.h"
#include "platform/sdk/simulated_consent.h"
#include "tests/platform/sdk/sdk_test_support.h"

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

engine::JsonlAnalyticsOptions Options(const std::filesystem::path& file, std::string session = "s1") {
  engine::JsonlAnalyticsOptions o;
  o.file = file;
  o.clock = [] { return 12.5; };
  o.launchUtc = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));  // 2027-01-15T08:00:00Z
  o.version = "1.2.3";
  o.session = std::move(session);
  o.place = [] { return engine::AnalyticsPlace{"Parking", "CarP_Mode_", 3}; };
  return o;
}

TEST(JsonlAnalyticsTest, EachEventKeepsItsNameAndParametersInsideItsSessionTimeAndPlace) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "analytics.jsonl";
  {
    engine::JsonlAnalytics a(Options(file));
    a.LogEvent("VOXA5_MM");
    a.LogAdEvent("ad_impression", {{"zeta", "AppLovin"}, {"value", 0.012}, {"count", 3}, {"alpha", ""}}, "on_GP_AD");
    a.EndSession();
    a.EndSession();
  }
  auto second = Options(file, "");
  second.place = {};
  engine::JsonlAnalytics again(second);  // a later launch appends, with a session of its own
  again.LogEvent("second_run");

  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 4u);
  const std::string head = R"("session":"s1","utc":"2027-01-15T08:00:12.500Z","time":12.5,"version":"1.2.3",)";
  const std::string place = R"("scene":"Parking","mode":"CarP_Mode_","level":3)";
  EXPECT_EQ(lines[0], R"({"event":"VOXA5_MM",)" + head + place + "}");
  EXPECT_EQ(lines[1], R"({"event":"ad_impression",)" + head + R"("placement":"on_GP_AD",)" + place +
                          R"(,"parameters":{"zeta":"AppLovin","value":0.012,"count":3,"alpha":""}})");
  EXPECT_EQ(lines[2], R"({"event":"hs_session_end",)" + head + place + R"(,"parameters":{"seconds":12.5}})");
  const auto parsed = engine::ParseAnalyticsLine(lines[3]);
  ASSERT_TRUE(parsed.record) << parsed.error;
  EXPECT_EQ(parsed.record->event, "second_run");
  EXPECT_EQ(parsed.record->session.size(), 32u);
  EXPECT_NE(parsed.record->session, "s1");
  EXPECT_FALSE(parsed.record->mode);
  EXPECT_FALSE(parsed.record->placement) << "an event not about an ad has no placement";

  const auto back = engine::ParseAnalyticsLine(lines[1]);
  ASSERT_TRUE(back.record);
  EXPECT_EQ(engine::FormatAnalyticsRecord(*back.record), lines[1]) << "read and written the same";
  EXPECT_DOUBLE_EQ(back.record->Number("value"), 0.012);
  EXPECT_EQ(back.record->Text("zeta"), "AppLovin");
}

TEST(JsonlAnalyticsTest, LinesThatAreNotRecordsAreToldApart) {
  struct Case {
    const char* line;
    bool record, torn;
    const char* error;
  };
  const Case cases[] = {
      {R"({"event":"e","time":1})", true, false, ""},
      {R"({"event":"ad_impression","session":"s","time":3,"param)", false, true, "torn line"},
      {R"({"event":"e","time":)", false, true, "torn line"},
      {"hello", false, false, "not JSON"},
      {R"({"event":"e"} trailing)", false, false, "not JSON"},
      {"[1,2]", false, false, "not a JSON object"},
      {R"({"time":1})", false, false, "no \"event\""},
      {R"({"event":"e","parameters":{"x":[1]}})", false, false, "neither text nor a number"},
      {R"({"event":"e","level":"three"})", false, false, "\"level\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = engine::ParseAnalyticsLine(c.line);
    EXPECT_EQ(parsed.record.has_value(), c.record);
    EXPECT_EQ(parsed.torn, c.torn);
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
}

TEST(JsonlAnalyticsTest, AWriteCutShortStaysATornLineOfItsOwnAndIsCountedOnRead) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "analytics.jsonl";
  std::ofstream(file) << R"({"event":"before","time":1})" << "\n" << R"({"event":"ad_impression","ti)";
  std::vector<std::string> info;
  auto o = Options(file);
  o.infoLog = [&](const std::string& line) { info.push_back(line); };
  engine::JsonlAnalytics a(o);
  a.LogEvent("after");

  const auto read = engine::ReadAnalyticsFile(file);
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[0].event, "before");
  EXPECT_EQ(read.records[1].event, "after");
  EXPECT_EQ(read.tornLines, 1u);
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0].line, 2u);
  ASSERT_EQ(info.size(), 1u);
  EXPECT_NE(info[0].find("cut short"), std::string::npos);
}

TEST(JsonlAnalyticsTest, AFullFileRotatesAndOnlyTheNewestRotatedFilesAreKept) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "analytics.jsonl";
  std::vector<std::string> info;
  auto o = Options(file);
  o.maxFileBytes = 600;  // about three records
  o.keepFiles = 2;
  o.infoLog = [&](const std::string& line) { info.push_back(line); };
  engine::JsonlAnalytics a(o);
  for (int i = 0; i < 20; ++i) a.LogAdEvent("ad_impression", {{"i", i}}, "on_GP_AD");

  const auto files = engine::AnalyticsFilesIn(dir.path());
  ASSERT_EQ(files.size(), 3u) << "two rotated files and the current one";
  EXPECT_EQ(files.back(), file);
  std::vector<int64_t> seen;
  for (const auto& f : files) {
    EXPECT_LE(std::filesystem::file_size(f), 600u);
    for (const auto& r : engine::ReadAnalyticsFile(f).records) seen.push_back(static_cast<int64_t>(r.Number("i")));
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 19);
  for (size_t k = 1; k < seen.size(); ++k) EXPECT_EQ(seen[k], seen[k - 1] + 1) << "in the order written";
  EXPECT_FALSE(info.empty());
  EXPECT_NE(info.front().find("removed analytics."), std::string::npos) << info.front();
}

TEST(JsonlAnalyticsTest, AnUnwritableFileIsReportedOnceAndNeverThrows) {
  std::vector<std::string> errors;
  auto o = Options("/nonexistent-folder/analytics.jsonl");
  o.errorLog = [&](const std::string& e) { errors.push_back(e); };
  engine::JsonlAnalytics a(o);
  a.LogEvent("one");
  a.LogEvent("two", {{"bad utf8", std::string("\xff\xfe")}});
  EXPECT_EQ(errors.size(), 1u);
}

TEST(SimulatedConsentTest, StatusComesFromSettingsAndARequiredConsentCanBeObtained) {
  struct Case {
    const char* setting;
    engine::ConsentStatus status;
  };
  const Case cases[] = {
      {"required", engine::ConsentStatus::Required},
      {"obtained", engine::ConsentStatus::Obtained},
      {"notRequired", engine::ConsentStatus::NotRequired},
      {"maybe", engine::ConsentStatus::Unknown},
  };
  for (const auto& c : cases) {
    engine::Settings s;
    s.Set("sdk.consent.status", nlohmann::json(c.setting).dump());
    engine::SimulatedConsent consent(engine::SimulatedConsentSettings::FromSettings(s), {}, true);
    EXPECT_EQ(consent.Status(), c.status) << c.setting;
  }

  double now = 0;
  engine::SimulatedConsentSettings required{engine::ConsentStatus::Required, 30};
  engine::SimulatedConsent window(
      required, [&] { return now; }, false);
  EXPECT_TRUE(window.FormVisible());
  now = 30;
  EXPECT_EQ(window.Status(), engine::ConsentStatus::Obtained) << "obtained after the set real time";
  EXPECT_FALSE(window.FormVisible());

  engine::SimulatedConsent headless(
      {engine::ConsentStatus::Required, -1}, [&] { return now; }, true);
  EXPECT_FALSE(headless.FormVisible());
  EXPECT_EQ(headless.Status(), engine::ConsentStatus::Required);
  headless.Obtain();
  EXPECT_EQ(headless.Status(), engine::ConsentStatus::Obtained);
}

class InstallSdksTest : public sdk_test::SdkTest {};

TEST(SimulatedAdSettingsTest, CommandLineFillRatesOverTheShippedFile) {
  struct Case {
    std::vector<const char*> overrides;
    double interstitial, banner;
  };
  const Case cases[] = {
      {{}, 0.9, 0.9},
      {{"sdk.mediation.fillRate=1"}, 1, 1},
      {{"sdk.mediation.formats.banner.fillRate=0"}, 0.9, 0},
      {{"sdk.mediation.fillRate=1", "sdk.mediation.formats.banner.fillRate=0"}, 1, 0},
  };
  for (const Case& c : cases) {
    engine::Settings s;
    ASSERT_EQ(s.LoadFile(GAME_SOURCE_DIR "/assets/settings/sdk.json"), "");
    for (const char* assignment : c.overrides) ASSERT_EQ(s.ApplyOverride(assignment), "");
    const auto sim = engine::SimulatedAdSettings::FromSettings(s);
    EXPECT_DOUBLE_EQ(sim.interstitial.fillRate, c.interstitial) << c.overrides.size();
    EXPECT_DOUBLE_EQ(sim.rewarded.fillRate, c.interstitial);
    EXPECT_DOUBLE_EQ(sim.appOpen.fillRate, c.interstitial);
    EXPECT_DOUBLE_EQ(sim.banner.fillRate, c.banner);
    EXPECT_DOUBLE_EQ(sim.mrec.fillRate, c.interstitial);
    EXPECT_DOUBLE_EQ(sim.rewarded.durationSeconds, 6) << "the file's other values stay";
  }
}

TEST_F(InstallSdksTest, ProvidesTheThreeServicesFromSettingsWithAnalyticsInTheDataFolder) {
  ASSERT_EQ(engine.settings().LoadFile(GAME_SOURCE_DIR "/assets/settings/sdk.json"), "");
  engine.settings().Set("sdk.mediation.formats.rewarded.revenue", "0.5");
  engine.settings().Set("sdk.mediation.formats.interstitial.fillRate", "0.25");
  engine.settings().Set("sdk.consent.status", "\"required\"");
  engine::InstallSdks(engine);

  auto* sim = dynamic_cast<engine::SimulatedAdMediation*>(engine.Service<engine::AdMediation>());
  ASSERT_NE(sim, nullptr);
  EXPECT_DOUBLE_EQ(sim->settings().rewarded.revenue, 0.5);
  EXPECT_DOUBLE_EQ(sim->settings().interstitial.fillRate, 0.25);
  EXPECT_DOUBLE_EQ(sim->settings().interstitial.durationSeconds, 4);
  EXPECT_TRUE(sim->settings().headless) << "from the Device";
  EXPECT_FALSE(sim->settings().manual);
  ASSERT_NE(engine.Service<engine::Consent>(), nullptr);
  EXPECT_EQ(engine.Service<engine::Consent>()->Status(), engine::ConsentStatus::Required);

  engine.Service<engine::Analytics>()->LogEvent("hello");
  EXPECT_EQ(ReadLines(data.path() / engine::kAnalyticsFileName).size(), 1u);

  // The frame hook drives the installed network.
  sim->SetSdkKey(sdk_test::ValidKey());
  sim->InitializeSdk();
  engine.RunFor(1);
  EXPECT_TRUE(sim->IsInitialized());
}

}  // namespace
