#include "ads/config/config_document.h"

#include <gtest/gtest.h>

#include "ads/config/config_defaults.h"
#include "ads/config/config_error.h"
#include "ads/config/string_cipher.h"

using game::ConfigDocument;
using game::ConfigParseError;

TEST(ConfigDocument, ReadsDirectAddidsChildrenInOrder) {
  const auto document = ConfigDocument::Parse(R"(<?xml version="1.0" encoding="utf-8"?>
<!-- shipped configuration -->
<AnyRoot>
  <ADDIDs MaxInster_ID="first" AO_N="Studio &amp; Co &#x263A;"/>
  <Other MaxInster_ID="ignored"/>
  <addids MaxInster_ID="wrong case"/>
  <x:ADDIDs xmlns:x="urn:x" MaxInster_ID="prefixed"/>
  <ADDIDs xmlns="urn:y" MaxInster_ID="in a namespace"/>
  <Group><ADDIDs MaxInster_ID="nested"/></Group>
  <ADDIDs
     MaxInster_ID="second"/>
</AnyRoot>)");
  EXPECT_EQ(document.RootName(), "AnyRoot");
  ASSERT_EQ(document.Settings().size(), 2u);
  EXPECT_EQ(document.Settings()[0].Find("MaxInster_ID"), "first");
  EXPECT_EQ(document.Settings()[0].Find("AO_N"), "Studio & Co \xe2\x98\xba");
  EXPECT_EQ(document.Settings()[0].line, 4u);
  EXPECT_EQ(document.Settings()[1].Find("MaxInster_ID"), "second");
  EXPECT_EQ(document.Settings()[1].line, 10u);
  EXPECT_FALSE(document.Settings()[1].Find("maxinster_id"));
  ASSERT_EQ(document.IgnoredElements().size(), 5u);
  EXPECT_EQ(document.IgnoredElements()[0].name, "Other");
}

TEST(ConfigDocument, DoctypeEntitiesAreNeverExpanded) {
  const auto document = ConfigDocument::Parse(R"(<!DOCTYPE r [
  <!ENTITY boom "expanded">
  <!ENTITY ext SYSTEM "file:///etc/passwd">
]>
<r><ADDIDs AO_N="&boom;" AO_UR="&ext;"/></r>)");
  ASSERT_EQ(document.Settings().size(), 1u);
  EXPECT_EQ(document.Settings()[0].Find("AO_N"), "&boom;");
  EXPECT_EQ(document.Settings()[0].Find("AO_UR"), "&ext;");
}

TEST(ConfigDocument, RootWithoutSettingsIsFine) { EXPECT_TRUE(ConfigDocument::Parse("<config/>").Settings().empty()); }

TEST(ConfigDocument, RejectsTextThatIsNotOneXmlDocument) {
  const std::pair<const char*, const char*> cases[] = {
      {"empty", ""},
      {"plain text", "MaxInster_ID=abc"},
      {"unclosed element", "<r><ADDIDs MaxInster_ID=\"x\"></r>"},
      {"unquoted attribute", "<r><ADDIDs MaxInster_ID=x/></r>"},
      {"two roots", "<a/><b/>"},
      {"text after the root", "<r/>trailing"},
      {"text before the root", "lead<r/>"},
      {"repeated attribute", "<r><ADDIDs CheckBanner=\"true\" CheckBanner=\"false\"/></r>"},
      {"repeated attribute on the root", "<r a=\"1\" a=\"2\"><ADDIDs/></r>"},
      {"repeated attribute in an ignored element", "<r><Other x=\"1\" x=\"2\"/></r>"},
      {"repeated attribute nested deeper", "<r><ADDIDs AO_N=\"n\"><a><b y=\"1\" z=\"2\" y=\"3\"/></a></ADDIDs></r>"},
  };
  for (const auto& [name, text] : cases) {
    EXPECT_THROW(ConfigDocument::Parse(text), ConfigParseError) << name;
  }
}

// Names that differ only late, or share a prefix, are told apart; a repeat
// is found however many names come between.
TEST(ConfigDocument, RepeatedAttributeAmongManyIsFound) {
  std::string names;
  for (int i = 0; i < 40; ++i) names += " PakgeA" + std::to_string(i) + "=\"v\"";
  const auto distinct = ConfigDocument::Parse("<r><ADDIDs" + names + " PakgeA=\"w\"/></r>");
  ASSERT_EQ(distinct.Settings().at(0).attributes.size(), 41u);
  EXPECT_EQ(distinct.Settings()[0].Find("PakgeA39"), "v");
  EXPECT_EQ(distinct.Settings()[0].Find("PakgeA"), "w");
  EXPECT_THROW(ConfigDocument::Parse("<r><ADDIDs" + names + " PakgeA17=\"w\"/></r>"), ConfigParseError);
}

TEST(ConfigDocument, OpenConfigDecryptsThenParses) {
  const std::string password(game::kDefaultConfigPassword);
  const auto document =
      game::OpenConfig(game::StringCipher::Encrypt("<r><ADDIDs AO_N=\"n\"/></r>", password), password);
  EXPECT_EQ(document.Settings().at(0).Find("AO_N"), "n");
  EXPECT_THROW(game::OpenConfig(game::StringCipher::Encrypt("not xml", password), password), ConfigParseError);
}
