// The game's command line: one table of flags (command_line.cpp), strict
// value parsing, and one error line for anything wrong. Adding a flag is one
// row in the table and, where it keeps a value, one field here.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_setup.h"

namespace game::app {

struct CommandLine {
  GameConfig config;  // config.headless starts false: the window is the default
  std::optional<double> seconds;
  std::string scene = "0";
  std::optional<std::string> script;
  std::optional<std::string> writeScript;  // headless: the input given, written as a play script
  std::optional<std::string> screenshot;
  std::optional<std::string> record;     // write a recording of the run here
  std::optional<std::string> replay;     // play this recording
  std::optional<std::string> recordDir;  // --campaign: one recording per level in this folder
  std::optional<std::string> campaign;  // a mode string: play every level of the mode
  bool fromLaunch = false;              // the campaign starts at build index 0 and goes through the menus
  std::optional<std::string> session;   // a player-model file: play one simulated player's session
  // Tests and play-throughs: the mode as mode selection picks it, and the
  // level of the mode's family (the game itself never needs them).
  std::optional<std::string> mode;
  std::optional<int> level;
  bool help = false;
  bool helpSettings = false;
};

struct Flag {
  std::string_view name;   // "--seconds"
  std::string_view value;  // the value's name in the usage text; empty for a switch
  bool repeatable = false;
  // Stores the value; returns an error text (without the flag's name), or empty.
  std::string (*apply)(CommandLine&, const std::string& value) = nullptr;
};

// The flags the game takes, in the order the usage text lists them.
std::span<const Flag> Flags();

// Parses the arguments after the program name into `out`; returns one line
// naming the flag and what is wrong, or empty.
std::string ParseCommandLine(const std::vector<std::string>& args, CommandLine& out);

// Stores --mode under "Mode" with its flags, and --level in the family's
// level field of GlobalScripts, as mode and level selection do. Call once
// the store is open; ParseCommandLine has checked both values.
void ApplyPlayFlags(const CommandLine& line, engine::Engine& engine);

// Checks what the command line names on disk (settings file, script)
// before anything is created; returns one error line, or empty.
std::string CheckCommandLine(const CommandLine& line);

// Checks that folder is a folder or can be made one (every part of the path
// that exists is a folder, and the deepest one may be written), without
// creating anything; label names it in the error line ("--data-dir").
std::string CheckDataFolder(const std::filesystem::path& folder, std::string_view label);

// Checks that --scene names a scene of the engine's build list: an index in
// it, a listed name or an alias.
std::string CheckScene(const std::string& scene, const engine::Engine& engine);

// "usage: game [--headless] [--data-dir DIR] ..." wrapped for a terminal.
std::string UsageText();

}  // namespace game::app
