#include "ads/config/config_apply.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "ads/config/ad_ids.h"
#include "tests/ads/config/ad_ids_snapshot.h"

using namespace game;

namespace {

class ConfigApply : public ::testing::Test {
 protected:
  void SetUp() override { AdIDs::ResetToDefaults(); }
  void TearDown() override { AdIDs::ResetToDefaults(); }

  void Apply(std::string_view xml, XMLType stage, const ConfigEnvironment& environment = {}) {
    ApplyConfigDocument(ConfigDocument::Parse(xml), stage, links, environment);
  }

  ConfigLinks links;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(ConfigApply, LocalFileSetsIdsSwitchesNumbersAndUrls) {
  Apply(R"(<config><ADDIDs
        CheckFull_Exit="true" CheckFull_Pause="true" CheckFull_LevelMain="true" CheckFull_GP="true"
        CheckBanner="false" CheckB_Banner="false" CheckTwo_Banner="true" CheckBannerST="false" CheckOpnAd="false"
        CheckFull_SuccessFail="true"
        MaxInster_ID="inter" MaxVideo_ID="video" MaxBan_ID="banner" MaxRec_ID="mrec" MaxApOpn_ID="open"
        ApplovinKey_ID="key" Tm_OpnAd="90" Nm_OpnAd="2" GO_UR="https://g.invalid/g.xml"
        AO_UR="https://a.invalid/a.xml" AO_N="Studio"/></config>)",
        XMLType::local);
  EXPECT_TRUE(AdIDs::checkFull_Exit && AdIDs::checkFull_Pause && AdIDs::checkFull_LevelMain && AdIDs::checkFull_GP);
  EXPECT_FALSE(AdIDs::checkbanner || AdIDs::checkbig_banner || AdIDs::checkbanner_st || AdIDs::checkopen_ad);
  EXPECT_TRUE(AdIDs::checkinter_connect);
  EXPECT_FALSE(AdIDs::checkFull_SuccessFail) << "no attribute switches the success/fail placement";
  EXPECT_EQ(AdIDs::InterstitialAdUnitId(), "inter");
  EXPECT_EQ(AdIDs::RewardedAdUnitId(), "video");
  EXPECT_EQ(AdIDs::BannerAdUnitId(), "banner");
  EXPECT_EQ(AdIDs::MRecAdUnitId(), "mrec");
  EXPECT_EQ(AdIDs::AppOpenAdUnitId(), "open");
  EXPECT_EQ(AdIDs::ApplovinKey(), "key");
  EXPECT_EQ(AdIDs::Account_Name(), "Studio");
  EXPECT_EQ(AdIDs::Time_OpnAd, 90);
  EXPECT_EQ(AdIDs::Num_OpnAd, 2);
  EXPECT_EQ(links.Game_UR, "https://g.invalid/g.xml");
  EXPECT_EQ(links.Account_UR, "https://a.invalid/a.xml");
}

TEST_F(ConfigApply, LaterElementResetsValuesItLacksButKeepsSwitches) {
  const char* xml = R"(<r>
        <ADDIDs MaxInster_ID="only-in-first" MaxVideo_ID="v" MaxBan_ID="b" MaxRec_ID="m" MaxApOpn_ID="o"
                ApplovinKey_ID="k" Tm_OpnAd="9" Nm_OpnAd="9" AO_UR="u" AO_N="n"
                PakgeA="https://e.invalid/p/com.a.b.png" CheckBanner="false"/>
        <ADDIDs/>
      </r>)";
  Apply(xml, XMLType::local);
  EXPECT_EQ(AdIDs::InterstitialAdUnitId(), kDefaultAdUnitId);
  EXPECT_EQ(AdIDs::AppOpenAdUnitId(), kDefaultAppOpenAdUnitId);
  EXPECT_EQ(AdIDs::ApplovinKey(), kDefaultSdkKey);

  // The built-in key and unit ids are settings: the reset uses their values.
  ConfigEnvironment environment;
  environment.builtInSdkKey = "key-from-settings";
  environment.builtInAdUnitId = "unit-from-settings";
  environment.builtInAppOpenAdUnitId = "open-from-settings";
  Apply(xml, XMLType::local, environment);
  EXPECT_EQ(AdIDs::InterstitialAdUnitId(), "unit-from-settings");
  EXPECT_EQ(AdIDs::RewardedAdUnitId(), "unit-from-settings");
  EXPECT_EQ(AdIDs::BannerAdUnitId(), "unit-from-settings");
  EXPECT_EQ(AdIDs::MRecAdUnitId(), "unit-from-settings");
  EXPECT_EQ(AdIDs::AppOpenAdUnitId(), "open-from-settings");
  EXPECT_EQ(AdIDs::ApplovinKey(), "key-from-settings");
  EXPECT_EQ(AdIDs::Time_OpnAd, 150);
  EXPECT_EQ(AdIDs::Num_OpnAd, 4);
  EXPECT_EQ(AdIDs::Account_Name(), "");
  EXPECT_EQ(links.Account_UR, "");
  EXPECT_EQ(links.ICON_AdA, "");
  EXPECT_FALSE(AdIDs::checkbanner) << "an absent switch keeps its value";
}

TEST_F(ConfigApply, SwitchesReadByTheirRuleNotByPlainEnglish) {
  struct Case {
    const char* attribute;
    const char* value;
    const bool* field;
    bool expected;
  };
  const Case cases[] = {
      {"CheckBanner", "no", &AdIDs::checkbanner, true},
      {"CheckBanner", "off", &AdIDs::checkbanner, false},
      {"CheckFull_Pause", "yes", &AdIDs::checkFull_Pause, false},
      {"CheckFull_Pause", "TRUE", &AdIDs::checkFull_Pause, true},
      {"CheckOpnAd", "0", &AdIDs::checkopen_ad, true},
      {"CheckOpnAd", "False", &AdIDs::checkopen_ad, false},
      {"CheckTwo_Banner", "t", &AdIDs::checkinter_connect, true},
      {"CheckB_Banner", "", &AdIDs::checkbig_banner, true},
      {"CheckBannerST", "F", &AdIDs::checkbanner_st, false},
  };
  for (const Case& c : cases) {
    for (const XMLType stage : {XMLType::local, XMLType::Global}) {
      AdIDs::ResetToDefaults();
      Apply("<r><ADDIDs " + std::string(c.attribute) + "=\"" + c.value + "\"/></r>", stage);
      EXPECT_EQ(*c.field, c.expected) << c.attribute << "=\"" << c.value << '"';
    }
  }
}

TEST_F(ConfigApply, NumbersThatDoNotParseGiveZero) {
  Apply(R"(<r><ADDIDs Tm_OpnAd="abc" Nm_OpnAd=" 7 "/></r>)", XMLType::local);
  EXPECT_EQ(AdIDs::Time_OpnAd, 0);
  EXPECT_EQ(AdIDs::Num_OpnAd, 7);
}

TEST_F(ConfigApply, AccountFileReadsOnlyHouseAds) {
  links.Account_UR = "kept";
  Apply(R"(<r><ADDIDs MaxInster_ID="x" CheckBanner="false" Tm_OpnAd="1" AO_UR="changed" AO_N="n"
                       PakgeA="https://e.invalid/p/com.a.b.png" FULAdB="https://e.invalid/f/com.c.d.png"/></r>)",
        XMLType::Acount);
  EXPECT_FALSE(AdIDs::InterstitialAdUnitId());
  EXPECT_FALSE(AdIDs::Account_Name());
  EXPECT_TRUE(AdIDs::checkbanner);
  EXPECT_EQ(AdIDs::Time_OpnAd, 200);
  EXPECT_EQ(links.Account_UR, "kept");
  EXPECT_EQ(links.ICON_AdA, "https://e.invalid/p/com.a.b.png");
  EXPECT_EQ(links.Fullscreen_AdB, "https://e.invalid/f/com.c.d.png");
}

TEST_F(ConfigApply, CheckAdIconPerStage) {
  const Strings oldIcons{"old-icon"};
  const Strings oldFull{"old-full"};
  const Strings newIcons{"https://e.invalid/p/com.a.b.png"};
  const Strings newFull{"https://e.invalid/f/com.c.d.png"};
  struct Case {
    XMLType stage;
    std::optional<const char*> value;  // nullopt: attribute absent
    bool startOn;
    bool expectOn;
    const Strings* expectIcons;
    const Strings* expectFull;
  };
  const Case cases[] = {
      {XMLType::local, "true", true, false, &oldIcons, &oldFull},
      {XMLType::local, std::nullopt, true, true, &oldIcons, &oldFull},
      {XMLType::Acount, "true", false, true, &newIcons, &newFull},
      {XMLType::Acount, "none", true, true, &oldIcons, &oldFull},
      {XMLType::Acount, "yes", false, false, &oldIcons, &oldFull},
      {XMLType::Global, "TRUE", false, true, &newIcons, &newFull},
      {XMLType::Global, "not now", false, true, &newIcons, &newFull},  // "t" wins over "n"
      {XMLType::Global, "none", true, false, nullptr, &oldFull},
      {XMLType::Global, "No", true, false, nullptr, &oldFull},
      {XMLType::Global, "off", true, true, &oldIcons, &oldFull},
      {XMLType::Global, "", true, true, &oldIcons, &oldFull},
      {XMLType::Global, std::nullopt, false, false, &oldIcons, &oldFull},
  };
  const Strings empty;
  for (const Case& c : cases) {
    const std::string label = "stage " + std::to_string(static_cast<int>(c.stage)) + " value " +
                              (c.value ? std::string("\"") + *c.value + '"' : std::string("absent"));
    AdIDs::ResetToDefaults();
    AdIDs::checkAdIcon = c.startOn;
    AdIDs::Iconlist = oldIcons;
    AdIDs::FullInst_list = oldFull;
    const std::string attribute = c.value ? std::string(" CheckAdIcon=\"") + *c.value + '"' : "";
    Apply(R"(<r><ADDIDs PakgeA="https://e.invalid/p/com.a.b.png" FULAdA="https://e.invalid/f/com.c.d.png")" +
              attribute + "/></r>",
          c.stage);
    EXPECT_EQ(AdIDs::checkAdIcon, c.expectOn) << label;
    EXPECT_EQ(AdIDs::Iconlist, c.expectIcons ? *c.expectIcons : empty) << label;
    EXPECT_EQ(AdIDs::FullInst_list, *c.expectFull) << label;
  }
}

TEST_F(ConfigApply, InstalledAppsAreLeftOutOnlyOnAndroid) {
  const char* xml = R"(<r><ADDIDs CheckAdIcon="true"
        PakgeA="https://e.invalid/p/com.installed.app.png" PakgeB="https://e.invalid/p/com.other.app.png"
        FULAdA="https://e.invalid/f/com.installed.app.jpg"/></r>)";
  std::set<std::string> asked;
  ConfigEnvironment environment;
  environment.isInstalled = [&asked](const std::string& package) {
    asked.insert(package);
    return package == "com.installed.app";
  };

  environment.isAndroid = true;
  Apply(xml, XMLType::Acount, environment);
  EXPECT_EQ(AdIDs::Iconlist, Strings{"https://e.invalid/p/com.other.app.png"});
  EXPECT_TRUE(AdIDs::FullInst_list.empty());
  EXPECT_EQ(asked, (std::set<std::string>{"com.installed.app", "com.other.app"}));

  asked.clear();
  environment.isAndroid = false;
  Apply(xml, XMLType::Acount, environment);
  EXPECT_EQ(AdIDs::Iconlist.size(), 2u);
  EXPECT_EQ(AdIDs::FullInst_list.size(), 1u);
  EXPECT_TRUE(asked.empty()) << "off Android nothing is asked";

  // A check that fails for any reason means the app is not installed.
  environment.isAndroid = true;
  environment.isInstalled = [](const std::string& package) -> bool {
    if (package == "com.installed.app") throw std::runtime_error("NameNotFoundException");
    return false;
  };
  Apply(xml, XMLType::Acount, environment);
  EXPECT_EQ(AdIDs::Iconlist.size(), 2u);
  EXPECT_EQ(AdIDs::FullInst_list.size(), 1u);
}

TEST_F(ConfigApply, ListsKeepLetterOrderAndDropLinksWithoutPackage) {
  Apply(R"(<r><ADDIDs CheckAdIcon="t"
        PakgeJ="https://e.invalid/p/com.j.app.png"
        PakgeA="https://e.invalid/p/no-dot-here"
        PakgeB="com.no.slash.png"
        PakgeC=""
        PakgeD="https://e.invalid/p/com.d.app.png?dl=1"
        FULAdF="https://e.invalid/f/com.f.app.png"
        FULAdA="https://e.invalid/f/com.a.app.png"/></r>)",
        XMLType::Global);
  EXPECT_EQ(AdIDs::Iconlist, (Strings{"https://e.invalid/p/com.d.app.png?dl=1", "https://e.invalid/p/com.j.app.png"}));
  EXPECT_EQ(AdIDs::FullInst_list, (Strings{"https://e.invalid/f/com.a.app.png", "https://e.invalid/f/com.f.app.png"}));
}

TEST_F(ConfigApply, EntriesWhosePackageIdNoStoreCouldHaveAreSkippedWithALogLine) {
  // Each id would become a cache file name and a store URL.
  const Strings hostile{
      "https://e.invalid/p/..png",           "https://e.invalid/p/.png",
      "https://e.invalid/p/..\\..\\x.png",   "https://e.invalid/p/%2e%2e%2f.png",
      "https://e.invalid/p/com.my app.png",  "https://e.invalid/p/com.\"q\".png",
      "https://e.invalid/p/com.x?y.png",     "https://e.invalid/p/no-dot-here",
      "https://e.invalid/p/com.a\nforged.png",
  };
  std::string xml = R"(<r><ADDIDs CheckAdIcon="t" PakgeJ="https://e.invalid/p/com.good.app.png")";
  const char letters[] = "ABCDEFGHI";
  for (size_t i = 0; i < hostile.size(); ++i) {
    std::string escaped;
    for (const char c : hostile[i]) escaped += c == '"' ? std::string("&quot;") : c == '\n' ? "&#10;" : std::string(1, c);
    xml += std::string(" Pakge") + letters[i] + "=\"" + escaped + "\"";
  }
  xml += R"( FULAdA="https://e.invalid/f/com.x?y.png" FULAdB="https://e.invalid/f/com.b.app.png"/></r>)";

  Strings logged;
  std::set<std::string> asked;
  ConfigEnvironment environment;
  environment.isAndroid = true;
  environment.isInstalled = [&asked](const std::string& package) { return asked.insert(package), false; };
  environment.log = [&logged](const std::string& line) { logged.push_back(line); };
  Apply(xml, XMLType::Global, environment);

  EXPECT_EQ(AdIDs::Iconlist, Strings{"https://e.invalid/p/com.good.app.png"});
  EXPECT_EQ(AdIDs::FullInst_list, Strings{"https://e.invalid/f/com.b.app.png"});
  EXPECT_EQ(asked, (std::set<std::string>{"com.good.app", "com.b.app"})) << "only valid ids reach the device";
  ASSERT_EQ(logged.size(), hostile.size() + 1);
  EXPECT_EQ(logged.front(), R"(house-ad entry skipped, no valid package id: "https://e.invalid/p/..png")");
  for (const std::string& line : logged) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

TEST_F(ConfigApply, DocumentWithoutSettingsChangesNothing) {
  AdIDs::set_InterstitialAdUnitId("set");
  AdIDs::Time_OpnAd = 5;
  AdIDs::Iconlist = {"kept"};
  links.Game_UR = "kept";
  const std::string before = test_support::AdIDsSnapshot();
  const ConfigLinks linksBefore = links;
  for (const XMLType stage : {XMLType::local, XMLType::Acount, XMLType::Global}) {
    Apply(R"(<r><Other MaxInster_ID="x"/><!-- nothing --></r>)", stage);
  }
  EXPECT_EQ(test_support::AdIDsSnapshot(), before);
  EXPECT_EQ(links, linksBefore);
}
