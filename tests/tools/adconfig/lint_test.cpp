#include "tools/adconfig/lint.h"

#include <gtest/gtest.h>

using adconfig::LintConfigDocument;
using adconfig::LintWarning;
using game::ConfigDocument;
using game::XMLType;

namespace {

std::vector<LintWarning> Lint(const std::string& xml, std::optional<XMLType> stage) {
  return LintConfigDocument(ConfigDocument::Parse(xml), stage);
}

std::string Describe(const std::vector<LintWarning>& warnings) {
  std::string text;
  for (const LintWarning& w : warnings) text += adconfig::FormatLintWarning("f", w) + "\n";
  return text;
}

const std::string kGoodLocal = R"(<r><ADDIDs CheckBanner="false" CheckFull_Pause="true" CheckOpnAd="true"
    Tm_OpnAd=" 150 " Nm_OpnAd="-1" AO_UR="file://{streamingAssets}/remote/account.xml"
    GO_UR="https://example.invalid/g.xml" PakgeA="https://e.invalid/p/com.studio.racer.png?dl=1" PakgeB=""
    CheckAdIcon="false"/></r>)";

}  // namespace

TEST(Lint, WarningsTable) {
  struct Case {
    const char* name;
    std::string xml;
    std::optional<XMLType> stage;
    const char* attribute;
    std::optional<const char*> value;  // nullopt: the warning is about an absent attribute
    const char* messageContains;
  };
  auto element = [](const std::string& attributes) { return "<r><ADDIDs " + attributes + "/></r>"; };
  const Case cases[] = {
      {"f-rule keeps banners on", element(R"(CheckBanner="no")"), std::nullopt, "CheckBanner", "no",
       "reads as true, not false, under the f-rule"},
      {"t-rule ignores yes", element(R"(CheckFull_Pause="yes")"), std::nullopt, "CheckFull_Pause", "yes",
       "reads as false, not true, under the t-rule"},
      {"not a yes/no word", element(R"(CheckBannerST="maybe")"), std::nullopt, "CheckBannerST", "maybe",
       "not a yes/no word; reads as true"},
      {"number does not parse", element(R"(Tm_OpnAd="abc")"), std::nullopt, "Tm_OpnAd", "abc", "reads as 0"},
      {"number too large", element(R"(Nm_OpnAd="4294967296")"), std::nullopt, "Nm_OpnAd", "4294967296",
       "not a 32-bit decimal integer"},
      {"link names no package", element(R"(PakgeC="https://e.invalid/p/racer")"), std::nullopt, "PakgeC",
       "https://e.invalid/p/racer", "names no package"},
      {"link without slash", element(R"(FULAdA="com.studio.racer.png")"), std::nullopt, "FULAdA",
       "com.studio.racer.png", "names no package"},
      {"invalid package name", element(R"(FULAdB="https://e.invalid/f/racer-2.png")"), std::nullopt, "FULAdB",
       "https://e.invalid/f/racer-2.png", "\"racer-2\" is not a valid package id"},
      {"package part starts with a digit", element(R"(PakgeD="https://e.invalid/p/com.2fast.png")"), std::nullopt,
       "PakgeD", "https://e.invalid/p/com.2fast.png", "not a valid package id"},
      {"path in the package", element(R"(PakgeE="https://e.invalid/p/..\..\x.png")"), std::nullopt, "PakgeE",
       "https://e.invalid/p/..\\..\\x.png", "not a valid package id"},
      {"empty ad-unit id", element(R"(MaxVideo_ID="")"), std::nullopt, "MaxVideo_ID", "", "empty ad-unit id"},
      {"white-space app-open id", element(R"(MaxApOpn_ID="  ")"), XMLType::local, "MaxApOpn_ID", "  ",
       "AdIDs.AppOpenAdUnitId loads nothing"},
      {"short SDK key", element(R"(ApplovinKey_ID="abc123")"), std::nullopt, "ApplovinKey_ID", std::nullopt,
       "malformed SDK key (6 characters"},
      {"SDK key with a dash", element("ApplovinKey_ID=\"" + std::string(85, 'k') + "-\""), XMLType::Global,
       "ApplovinKey_ID", std::nullopt, "malformed SDK key (86 characters"},
      {"unknown attribute", element(R"(CheckFull_SuccessFail="true")"), std::nullopt, "CheckFull_SuccessFail", "true",
       "unknown attribute"},
      {"wrong case", element(R"(checkbanner="false")"), std::nullopt, "checkbanner", "false",
       "did you mean \"CheckBanner\""},
      {"empty URL", element(R"(AO_UR="")"), std::nullopt, "AO_UR", "", "empty URL"},
      {"URL without scheme", element(R"(GO_UR="example.invalid/g.xml")"), std::nullopt, "GO_UR",
       "example.invalid/g.xml", "not an http, https or file URL"},
      {"white space is requested, not empty", element(R"(AO_UR=" ")"), XMLType::local, "AO_UR", " ",
       "not an http, https or file URL"},
      {"shipped file without URL", element(R"(AO_UR="https://a.invalid/a.xml")"), XMLType::local, "GO_UR", std::nullopt,
       "chain stops"},
      {"attribute the stage ignores", element(R"(MaxInster_ID="x")"), XMLType::Acount, "MaxInster_ID", "x",
       "account file does not read"},
      {"house ads on in the shipped file", element(R"(CheckAdIcon="true")"), XMLType::local, "CheckAdIcon", "true",
       "turns house ads off"},
      {"off is not an n", element(R"(CheckAdIcon="off")"), XMLType::Global, "CheckAdIcon", "off", "changes nothing"},
      {"false has no n", element(R"(CheckAdIcon="false")"), XMLType::Global, "CheckAdIcon", "false", "changes nothing"},
      {"yes has no t", element(R"(CheckAdIcon="yes")"), XMLType::Acount, "CheckAdIcon", "yes", "changes nothing"},
      {"a later element resets ids", R"(<r><ADDIDs MaxInster_ID="mine"/><ADDIDs CheckBanner="true"/></r>)",
       std::nullopt, "MaxInster_ID", std::nullopt,
       "resets it to \"ca-app-pub-3940256099942544/3419835294\", undoing line 1"},
  };
  for (const Case& c : cases) {
    const auto warnings = Lint(c.xml, c.stage);
    const bool found = std::any_of(warnings.begin(), warnings.end(), [&](const LintWarning& w) {
      const bool valueMatches = c.value ? w.value == std::string(*c.value) : !w.value.has_value();
      return w.attribute == c.attribute && valueMatches && w.message.find(c.messageContains) != std::string::npos;
    });
    EXPECT_TRUE(found) << c.name << ", got:\n" << Describe(warnings);
  }
}

TEST(Lint, FilesThatSayWhatTheyMeanAreClean) {
  struct Case {
    const char* name;
    std::string xml;
    std::optional<XMLType> stage;
  };
  const Case cases[] = {
      {"shipped file", kGoodLocal, XMLType::local},
      {"account house ads", R"(<r><ADDIDs CheckAdIcon="true" FULAdA="https://e.invalid/f/com.a.b.jpg?dl=1"/></r>)",
       XMLType::Acount},
      {"global turns house ads off", R"(<r><ADDIDs CheckAdIcon="none" CheckOpnAd="FALSE"/></r>)", XMLType::Global},
      {"stage unknown, house ads on", R"(<r><ADDIDs CheckAdIcon="TRUE"/></r>)", std::nullopt},
      {"comments and declaration", "<?xml version=\"1.0\"?><!-- c --><r><!-- c --><ADDIDs CheckBanner=\"1\"/></r>",
       std::nullopt},
  };
  for (const Case& c : cases) {
    const auto warnings = Lint(c.xml, c.stage);
    EXPECT_TRUE(warnings.empty()) << c.name << ":\n" << Describe(warnings);
  }
}

TEST(Lint, AMalformedSdkKeyIsReportedWithoutItsValue) {
  const std::string key = "Secret-" + std::string(79, 'x');
  const auto warnings = Lint("<r>\n<ADDIDs ApplovinKey_ID=\"" + key + "\"/></r>", XMLType::Global);
  ASSERT_EQ(warnings.size(), 1u) << Describe(warnings);
  const std::string text = adconfig::FormatLintWarning("Data.xml", warnings[0]);
  EXPECT_TRUE(text.starts_with("Data.xml:2: ApplovinKey_ID (value not shown): malformed SDK key (86 characters")) << text;
  EXPECT_EQ(text.find("Secret"), std::string::npos) << text;
  const std::string wellFormed(86, 'k');
  EXPECT_TRUE(Lint("<r><ADDIDs ApplovinKey_ID=\"" + wellFormed + "\"/></r>", XMLType::Global).empty());
}

TEST(Lint, WholeFileFindingsAndFormat) {
  const auto warnings = Lint("<r>\n  <AddIDs CheckBanner=\"true\"/>\n</r>", std::nullopt);
  ASSERT_EQ(warnings.size(), 2u) << Describe(warnings);
  EXPECT_EQ(adconfig::FormatLintWarning("Data.xml", warnings[0]),
            "Data.xml:0: no ADDIDs element: this file changes nothing");
  EXPECT_EQ(adconfig::FormatLintWarning("Data.xml", warnings[1]),
            "Data.xml:2: <AddIDs> is ignored: only direct ADDIDs children of the root are read");
  const LintWarning attribute{4, "CheckBanner", "no", "m"};
  EXPECT_EQ(adconfig::FormatLintWarning("f.xml", attribute), "f.xml:4: CheckBanner=\"no\": m");
}
