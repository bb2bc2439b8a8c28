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

TEST(JsonlAnalyticsTest, AppendsOneLinePerEventWithParametersInOrderAndTyped) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "analytics.jsonl";
  {
    engine::JsonlAnalytics a(file, [] { return 12.5; });
    a.LogEvent("VOXA5_MM");
    a.LogEvent("ad_impression", {{"zeta", "AppLovin"}, {"value", 0.012}, {"count", 3}, {"alpha", ""}});
  }
  engine::JsonlAnalytics again(file);  // a later run appends
  again.LogEvent("second_run");

  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"event":"VOXA5_MM","time":12.5})");
  EXPECT_EQ(
      lines[1],
      R"({"event":"ad_impression","time":12.5,"parameters":{"zeta":"AppLovin","value":0.012,"count":3,"alpha":""}})");
  const auto parsed = nlohmann::json::parse(lines[2]);
  EXPECT_EQ(parsed["event"], "second_run");
}

TEST(JsonlAnalyticsTest, AnUnwritableFileIsReportedOnceAndNeverThrows) {
  std::vector<std::string> errors;
  engine::JsonlAnalytics a("/nonexistent-folder/analytics.jsonl", {},
                           [&](const std::string& e) { errors.push_back(e); });
  a.LogEvent("one");
  a.LogEvent("two", {{"bad utf8", std::string("\xff\xfe")}});
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(engine::JsonlAnalytics::FormatLine("e", nullptr, 0), R"({"event":"e","time":0.0})");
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
