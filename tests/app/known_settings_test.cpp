// The table of known settings against the shipped settings files: every
// default is a value its own row accepts, and the files ship the defaults.
#include <filesystem>
#include "app/known_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// Checks each row of the table twice: its default, written as a name=value override, has to pass
// that same row's rule, and where a shipped file sets the name, the two values have to match.
TEST(KnownSettingsTest, EveryDefaultIsAcceptedByItsOwnRowAndIsWhatTheFilesShip) {
  engine::Settings shipped;
  for (const char* file : {"game.json", "sdk.json"})
    ASSERT_EQ(shipped.LoadFile((std::filesystem::path(GAME_SOURCE_DIR "/assets/settings") / file).string()), "");

  for (const engine::SettingRule& rule : game::app::KnownSettings()) {
    const std::string name(rule.name);
    EXPECT_FALSE(rule.description.empty()) << name;
    // A row without a default skips both checks below; empty text is not valid JSON, so parsing it
    // would throw.
    if (rule.defaultValue.empty()) continue;
    // A fresh object for each row keeps one row's override from affecting the next.
    engine::Settings checked;
    checked.SetKnown(game::app::KnownSettings());
    std::string override = name;
    override.append("=").append(rule.defaultValue);
    EXPECT_EQ(checked.ApplyOverride(override), "") << name;
    if (const auto value = shipped.GetJson(name)) {
      // Parsed values are compared, not text, so spacing, key order or 1 against 1.0 makes no
      // difference.
      EXPECT_EQ(nlohmann::json::parse(*value), nlohmann::json::parse(rule.defaultValue)) << name;
    }
  }
}

TEST(KnownSettingsTest, TheShippedFilesHoldOnlyKnownSettingsAndTheHelpListsEveryOne) {
  engine::Settings checked;
  checked.SetKnown(game::app::KnownSettings());
  for (const char* file : {"game.json", "sdk.json"})
    EXPECT_EQ(checked.LoadFile((std::filesystem::path(GAME_SOURCE_DIR "/assets/settings") / file).string()), "");

  const std::string help = game::app::KnownSettingsText();
  for (const engine::SettingRule& rule : game::app::KnownSettings()) {
    // The newline before and the space after pin the whole name at the start of a line, so a
    // longer name beginning the same way cannot match.
    std::string row = "\n";
    row.append(rule.name).append(" ");
    EXPECT_NE(help.find(row), std::string::npos) << rule.name;
  }
  EXPECT_EQ(help.find("Vry2h7"), std::string::npos) << "a secret is never printed";
}

}  // namespace
