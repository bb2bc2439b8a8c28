#include "app/command_line.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "core/progress/global_scripts.h"
#include "core/register_core_types.h"
#include "platform/store/key_value_store.h"
#include "tests/support/temp_dir.h"

namespace {

using game::app::CommandLine;

std::string Parse(std::vector<std::string> args, CommandLine& out) { return game::app::ParseCommandLine(args, out); }

TEST(CommandLineTest, RefusesBadValuesWithOneLineNamingTheFlag) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--seconds", "nan"}, "--seconds expects a finite number"},
      {{"--seconds", "inf"}, "--seconds expects a finite number"},
      {{"--seconds", "5x"}, "--seconds expects a finite number"},
      {{"--seconds", "-1"}, "--seconds expects a finite number"},
      {{"--seconds", ""}, "--seconds expects a finite number"},
      {{"--seconds", "1e999"}, "--seconds expects a finite number"},
      {{"--seed", "-1"}, "--seed expects a whole number"},
      {{"--seed", "+1"}, "--seed expects a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed expects a whole number"},
      {{"--seed", "0x10"}, "--seed expects a whole number"},
      {{"--data-dir", ""}, "--data-dir needs a value that is not empty"},
      {{"--settings", ""}, "--settings needs a value that is not empty"},
      {{"--set", "novalue"}, "--set expects key=value, got 'novalue'"},
      {{"--set", "=1"}, "--set expects key=value"},
      {{"--scene"}, "--scene needs a value (NAME|INDEX)"},
      {{"--seconds", "1", "--seconds", "2"}, "--seconds is given twice"},
      {{"--fast"}, "unknown option '--fast'"},
      {{"5"}, "unknown option '5'"},
      {{"--mode", "CarT"}, "--mode expects one of CarP_Mode_, CarT_Mode_, BikeP_Mode_, BikeT_Mode_, got 'CarT'"},
      {{"--mode", "cart_mode_"}, "--mode expects"},
      {{"--level", "-1"}, "--level expects a level index, got '-1'"},
      {{"--level", "20"}, "--level 20 is outside the transport levels 0 to 19"},
      {{"--mode", "BikeT_Mode_", "--level", "25"}, "--level 25 is outside the transport levels"},
      {{"--level", "99999999999"}, "--level expects a level index"},
      {{"--fa\nst"}, "unknown option '--fa\\x0ast'"},
      {{"--mode", "Car'T"}, "--mode expects one of CarP_Mode_, CarT_Mode_, BikeP_Mode_, BikeT_Mode_, got 'Car\\'T'"},
  };
  for (const Case& c : cases) {
    CommandLine line;
    EXPECT_EQ(Parse(c.args, line).rfind(c.error, 0), 0u) << c.args.front() << " -> " << Parse(c.args, line);
  }
}

TEST(CommandLineTest, ReadsEveryFlag) {
  CommandLine line;
  ASSERT_EQ(Parse({"--headless", "--fixed-step", "--data-dir", "d", "--seconds", "2.5", "--scene", "Demo", "--seed",
                   "18446744073709551615", "--settings", "s.json", "--set", "a=1", "--set", "b=x=y", "--script", "p.txt",
                   "--screenshot", "o.png"},
                  line),
            "");
  EXPECT_TRUE(line.config.headless);
  EXPECT_TRUE(line.config.fixedStep);
  EXPECT_EQ(*line.config.dataDir, "d");
  EXPECT_EQ(*line.seconds, 2.5);
  EXPECT_EQ(line.scene, "Demo");
  EXPECT_EQ(line.config.seed, 18446744073709551615ull);
  EXPECT_EQ(*line.config.settingsFile, "s.json");
  EXPECT_EQ(line.config.overrides, (std::vector<std::string>{"a=1", "b=x=y"}));
  EXPECT_EQ(*line.script, "p.txt");
  EXPECT_EQ(*line.screenshot, "o.png");
  EXPECT_NE(game::app::UsageText().find("[--set key=value]..."), std::string::npos);
}

TEST(CommandLineTest, ModeAndLevelSetWhatModeAndLevelSelectionSet) {
  struct Case {
    const char* mode;
    bool parking, bike;
    int transportLevel, parkingLevel;
  };
  const Case cases[] = {
      {"CarT_Mode_", false, false, 7, 0},
      {"BikeT_Mode_", false, true, 7, 0},
      {"CarP_Mode_", true, false, 0, 7},
      {"BikeP_Mode_", true, true, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CommandLine line;
    ASSERT_EQ(Parse({"--level", "7", "--mode", c.mode}, line), "");
    testing_support::TempDir dir;
    game::app::GameConfig config;
    config.dataDir = dir.path();
    config.logToStdout = false;
    game::app::Game game = game::app::CreateGame(config);
    game::app::ApplyPlayFlags(line, *game.engine);
    EXPECT_EQ(game.engine->Service<engine::KeyValueStore>()->GetString("Mode"), c.mode);
    EXPECT_EQ(game::GlobalScripts::Parking, c.parking);
    EXPECT_EQ(game::GlobalScripts::bikelevel, c.bike);
    EXPECT_EQ(game::GlobalScripts::CurrLevelIndex, c.transportLevel);
    EXPECT_EQ(game::GlobalScripts::ParkingLevelIndex, c.parkingLevel);
  }
  CommandLine parkingLine;
  EXPECT_EQ(Parse({"--mode", "CarP_Mode_", "--level", "40"}, parkingLine), "")
      << "the parking scene bounds its own levels";
}

TEST(CommandLineTest, ChecksWhatThePathsNameBeforeTheGameStarts) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "file";
  std::ofstream(file) << "{}";
  struct Case {
    std::vector<std::string> args;
    const char* error;  // empty: accepted
  };
  const Case cases[] = {
      {{"--settings", dir.path().string()}, "is a folder, not a file"},
      {{"--settings", (dir.path() / "missing.json").string()}, "missing.json\": cannot read: No such file"},
      {{"--script", dir.path().string()}, "--script \""},
      {{"--script", "/dev/null"}, "\"/dev/null\": is a special file, not a file"},
      {{"--settings", file.string(), "--data-dir", (dir.path() / "new").string()}, ""},
      {{"--replay", (dir.path() / "missing.replay").string()}, "cannot read: No such file"},
      {{"--replay", file.string(), "--set", "a=1"}, "--replay starts the run as it was recorded"},
      {{"--replay", file.string(), "--mode", "CarT_Mode_"}, "--replay starts the run as it was recorded"},
      {{"--replay", file.string(), "--headless"}, ""},
      {{"--record", file.string(), "--campaign", "CarT_Mode_"}, "give --record-dir DIR, not --record"},
      {{"--record", file.string(), "--settings", file.string()}, "keeps the --set overrides of the run"},
      {{"--record-dir", dir.path().string()}, "--record-dir goes with --campaign MODE"},
      {{"--record-dir", dir.path().string(), "--campaign", "CarT_Mode_", "--from-launch"}, "leave out --from-launch"},
  };
  for (const Case& c : cases) {
    CommandLine line;
    ASSERT_EQ(Parse(c.args, line), "");
    const std::string err = game::app::CheckCommandLine(line);
    if (*c.error == 0)
      EXPECT_EQ(err, "") << c.args[0] << " " << c.args[1];
    else
      EXPECT_NE(err.find(c.error), std::string::npos) << c.args[0] << " " << c.args[1] << " -> " << err;
  }
}

TEST(CommandLineTest, DataFoldersAreCheckedWithoutCreatingAnything) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "afile";
  std::ofstream(file) << "x";
  const auto locked = dir.path() / "locked";
  std::filesystem::create_directory(locked);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  struct Case {
    std::filesystem::path folder;
    std::string error;  // a part of the line; empty: accepted
  };
  const Case cases[] = {
      {dir.path(), ""},
      {dir.path() / "new" / "deeper", ""},
      {file, "is a file, not a folder"},
      {file / "sub", "cannot be made: \"" + file.string() + "\" is a file, not a folder"},
      {file / "sub" / "deeper", "is a file, not a folder"},
  };
  for (const Case& c : cases) {
    const std::string err = game::app::CheckDataFolder(c.folder, "--data-dir");
    if (c.error.empty())
      EXPECT_EQ(err, "") << c.folder;
    else
      EXPECT_NE(err.find(c.error), std::string::npos) << c.folder << " -> " << err;
    EXPECT_EQ(err.rfind("--data-dir: ", 0), err.empty() ? std::string::npos : 0u) << err;
  }
  // Root may write anywhere; an ordinary user may not make a folder in a locked one.
  if (::geteuid() != 0) {
    EXPECT_NE(game::app::CheckDataFolder(locked / "sub", "--data-dir").find("cannot be made in"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "new"));
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

TEST(CommandLineTest, ScenesAreIndexesNamesOrAliasesOfTheBuildList) {
  engine::Engine e;
  e.SetBuildList({"Startup", "MainMenu", "Haulstead"});
  struct Case {
    const char* scene;
    bool accepted;
  };
  const Case cases[] = {
      {"0", true},     {"2", true},         {"MainMenu", true}, {"3", false},
      {"99", false},   {"-1", false},       {"Bogus", false},   {"../../etc/passwd", false},
      {"", false},     {"99999999999999999999", false},
  };
  for (const Case& c : cases) {
    const std::string err = game::app::CheckScene(c.scene, e);
    EXPECT_EQ(err.empty(), c.accepted) << c.scene << " -> " << err;
    if (!c.accepted) {
      EXPECT_NE(err.find("give an index from 0 to 2 or one of Startup, MainMenu, Haulstead"), std::string::npos) << err;
    }
  }
}

}  // namespace
