#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/adreport/cli.h"
#include "tools/adreport/figures_json.h"
#include "tools/adreport/report_page.h"

namespace {

// Two sessions counted by hand (see the comments), one line that is not
// JSON, an unknown event and a torn last line.
const std::string kFixture = GAME_SOURCE_DIR "/tests/tools/adreport/data/two_sessions.jsonl";

adreport::SetFigures Fixture() {
  return adreport::ComputeFigures("fixture", adreport::LoadSet({"fixture", {kFixture}}));
}

TEST(AdreportTest, FiguresMatchACountByHand) {
  const auto f = Fixture();
  EXPECT_EQ(f.records, 19);
  EXPECT_EQ(f.skippedLines, 2);
  EXPECT_EQ(f.tornLines, 1);
  EXPECT_EQ(f.unknownEvents.at("something_else"), 1);
  ASSERT_EQ(f.sessions.size(), 2u);
  // A: app-open 0.008, banner 0.0006, interstitial 0.012, MRec 0.0012, a house ad; B: video 0.025,
  // interstitial 0.012, banner 0.0006.
  EXPECT_EQ(f.total.impressions, 8);
  EXPECT_NEAR(f.total.revenue, 0.0594, 1e-12);
  struct Case {
    const std::map<std::string, adreport::Tally>* tallies;
    const char* key;
    int64_t impressions;
    double revenue;
  };
  const Case cases[] = {
      {&f.byFormat, "INTER", 2, 0.024},          {&f.byFormat, "BANNER", 2, 0.0012},
      {&f.byFormat, "HOUSE_FULL", 1, 0},         {&f.byPlacement, "on_levelselection", 2, 0.024},
      {&f.byPlacement, "Canvas/Loading/NativeAd", 1, 0.0012}, {&f.byNetwork, "AppLovin", 4, 0.0348},
      {&f.byNetwork, "Google AdMob", 2, 0.0126}, {&f.byNetwork, "house", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(c.tallies->count(c.key));
    EXPECT_EQ(c.tallies->at(c.key).impressions, c.impressions);
    EXPECT_NEAR(c.tallies->at(c.key).revenue, c.revenue, 1e-12);
  }
  // Play: A ends at 300 s, B's last record is at 90 s. Five full-screen ads, 3+4+5+6+4 s.
  EXPECT_DOUBLE_EQ(f.playSeconds, 390);
  EXPECT_EQ(f.fullscreenAds, 5);
  EXPECT_DOUBLE_EQ(f.fullscreenSeconds, 22);
  EXPECT_NEAR(f.fullscreenAdsPerPlayMinute, 5 / 6.5, 1e-12);
  EXPECT_NEAR(f.shareUnderFullscreen, 22.0 / 390, 1e-12);
  // Shown at 12, 30, 50 (minute 0), 70 (1), 200 (3); A plays minutes 0-4, B 0-1.
  const std::vector<std::pair<int64_t, int64_t>> minutes{{3, 2}, {1, 2}, {0, 1}, {1, 1}, {0, 1}};
  ASSERT_EQ(f.perMinute.size(), minutes.size());
  for (size_t m = 0; m < minutes.size(); ++m) {
    EXPECT_EQ(f.perMinute[m].fullscreenAds, minutes[m].first) << "minute " << m;
    EXPECT_EQ(f.perMinute[m].sessions, minutes[m].second) << "minute " << m;
  }
  EXPECT_EQ(f.firstMinute.fullscreenAds, 3);
  EXPECT_EQ(f.firstMinute.sessionsWithFullscreen, 2);
  EXPECT_DOUBLE_EQ(f.firstMinute.medianFirstFullscreenSeconds, 21);
  EXPECT_NEAR(f.firstMinute.revenue, 0.0456, 1e-12);
  // Sessions earned 0.0218 and 0.0376: buckets of $0.005, A in the fifth, B in the eighth.
  ASSERT_EQ(f.sessionRevenue.size(), 8u);
  EXPECT_EQ(f.sessionRevenue[4].sessions, 1);
  EXPECT_EQ(f.sessionRevenue[7].sessions, 1);
  EXPECT_EQ(f.houseImpressions.at("HOUSE_FULL"), 1);
  EXPECT_EQ(f.houseClicks.at("HOUSE_FULL"), 1);
  EXPECT_EQ(f.storeClicks.at("on_ClickAdButton"), 1);
}

TEST(AdreportTest, ThePageAndTheJsonCarryTheSameFigures) {
  const auto f = Fixture();
  const std::string page = adreport::ReportPage({f}, {});
  for (const char* row : {"<td>INTER</td><td>2</td><td>$0.0240</td>", "<td>revenue</td><td>$0.0594</td>",
                          "<td>full-screen ads per minute of play</td><td>0.77</td>",
                          "<td>share of play time under full-screen ads</td><td>5.6%</td>",
                          "<td>Google AdMob</td><td>2</td><td>$0.0126</td>", "<td>0</td><td>3</td><td>2</td>"})
    EXPECT_NE(page.find(row), std::string::npos) << row;
  EXPECT_EQ(page.find("<script"), std::string::npos);
  std::string withoutNamespace = page;
  for (size_t at; (at = withoutNamespace.find("http://www.w3.org/2000/svg")) != std::string::npos;)
    withoutNamespace.erase(at, 26);
  for (const char* fetch : {"http", "src=", "href=", "@import"})
    EXPECT_EQ(withoutNamespace.find(fetch), std::string::npos) << "nothing is fetched: " << fetch;
  // Every chart has its table after it.
  size_t charts = 0, tablesAfter = 0;
  for (size_t at = page.find("<svg"); at != std::string::npos; at = page.find("<svg", at + 1)) {
    ++charts;
    tablesAfter += page.find("<table", at) != std::string::npos;
  }
  EXPECT_GE(charts, 9u);
  EXPECT_EQ(tablesAfter, charts);

  const auto json = adreport::FiguresJson({f});
  const auto& set = json["sets"][0];
  EXPECT_EQ(set["total"]["impressions"], 8);
  EXPECT_NEAR(set["byFormat"]["INTER"]["revenue"].get<double>(), 0.024, 1e-12);
  EXPECT_EQ(set["perMinute"].size(), 5u);
  EXPECT_EQ(set["sessions"][1]["id"], "bbbb");
}

TEST(AdreportTest, BadInputIsNamedLineByLineAndSkipped) {
  const std::string notJson = testing::TempDir() + "/adreport_not_jsonl.txt";
  {
    std::ofstream(notJson) << "just some text\nand more\n";
  }
  std::ostringstream out, err;
  const int status = adreport::RunAdreport({"--json", "--set", "good", kFixture, "--set", "bad", notJson}, out, err);
  EXPECT_EQ(status, adreport::kExitOk);
  const std::string lines = err.str();
  for (const char* line : {":19: not JSON, skipped", ":21: torn line (a write cut short), skipped",
                           "unknown event \"something_else\" (1 records), skipped",
                           "bad: " /* the set is named */, "not an analytics file (no record in 2 lines), skipped"})
    EXPECT_NE(lines.find(line), std::string::npos) << line << "\n" << lines;
  const auto json = nlohmann::json::parse(out.str());
  EXPECT_EQ(json["sets"].size(), 2u);
  EXPECT_EQ(json["sets"][1]["records"], 0);

  std::ostringstream none, noneErr;
  EXPECT_EQ(adreport::RunAdreport({notJson}, none, noneErr), adreport::kExitError);
  EXPECT_NE(noneErr.str().find("no analytics record"), std::string::npos);
  EXPECT_EQ(adreport::RunAdreport({"--frobnicate"}, none, noneErr), adreport::kExitError);
  EXPECT_EQ(adreport::RunAdreport({"/no/such/file.jsonl"}, none, noneErr), adreport::kExitError);
}

TEST(AdreportTest, LabelsFromTheFilesAreEscapedInThePage) {
  adreport::SetFigures f;
  f.name = "<b>set</b>";
  f.byPlacement["<script>alert(1)</script>"] = {1, 0.5};
  const std::string page = adreport::ReportPage({f}, {"x.jsonl:1: not JSON & <odd>, skipped"});
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page.find("&amp; &lt;odd&gt;"), std::string::npos);
}

}  // namespace
