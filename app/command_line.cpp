#include "app/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "app/number_text.h"
#include "core/progress/global_scripts.h"
#include "core/progress/modes.h"
#include "core/progress/prefs.h"
#include "core/progress/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/quoted_text.h"
#include "platform/store/key_value_store.h"

namespace game::app {

namespace {

// A value typed on the command line, for one error line.
std::string Shown(std::string_view value) { return engine::Quoted(value, 80, '\''); }

std::string NonEmpty(const std::string& value, std::string& out) {
  if (value.empty()) return "needs a value that is not empty";
  out = value;
  return {};
}

std::string NonEmpty(const std::string& value, std::optional<std::string>& out) {
  std::string text;
  if (auto err = NonEmpty(value, text); !err.empty()) return err;
  out = std::move(text);
  return {};
}

// One of the four mode strings.
std::string ModeValue(const std::string& value, std::optional<std::string>& out) {
  if (!FindMode(value))
    return "expects one of CarP_Mode_, CarT_Mode_, BikeP_Mode_, BikeT_Mode_, got " + Shown(value);
  out = value;
  return {};
}

// Every flag the game takes. Keep the rows in the order of the usage text.
const Flag kFlags[] = {
    {"--headless", "", false,
     [](CommandLine& c, const std::string&) {
       c.config.headless = true;
       return std::string();
     }},
    {"--fixed-step", "", false,
     [](CommandLine& c, const std::string&) {
       c.config.fixedStep = true;
       return std::string();
     }},
    {"--data-dir", "DIR", false,
     [](CommandLine& c, const std::string& v) {
       std::string dir;
       if (auto err = NonEmpty(v, dir); !err.empty()) return err;
       c.config.dataDir = dir;
       return std::string();
     }},
    {"--seconds", "N", false,
     [](CommandLine& c, const std::string& v) {
       c.seconds = ReadSeconds(v);
       return c.seconds ? std::string() : "expects a finite number of seconds, not negative, got " + Shown(v);
     }},
    {"--scene", "NAME|INDEX", false, [](CommandLine& c, const std::string& v) { return NonEmpty(v, c.scene); }},
    {"--seed", "N", false,
     [](CommandLine& c, const std::string& v) {
       const auto seed = ReadCount(v);
       if (!seed) return "expects a whole number from 0 to 18446744073709551615, got " + Shown(v);
       c.config.seed = *seed;
       return std::string();
     }},
    {"--settings", "FILE", false,
     [](CommandLine& c, const std::string& v) {
       std::string file;
       if (auto err = NonEmpty(v, file); !err.empty()) return err;
       c.config.settingsFile = file;
       return std::string();
     }},
    {"--set", "key=value", true,
     [](CommandLine& c, const std::string& v) {
       const size_t eq = v.find('=');
       if (eq == std::string::npos || eq == 0) return "expects key=value, got " + Shown(v);
       c.config.overrides.push_back(v);
       return std::string();
     }},
    {"--script", "FILE", false, [](CommandLine& c, const std::string& v) { return NonEmpty(v, c.script); }},
    {"--write-script", "FILE", false,
     [](CommandLine& c, const std::string& v) { return NonEmpty(v, c.writeScript); }},
    {"--screenshot", "FILE", false, [](CommandLine& c, const std::string& v) { return NonEmpty(v, c.screenshot); }},
    {"--record", "FILE", false, [](CommandLine& c, const std::string& v) { return NonEmpty(v, c.record); }},
    {"--replay", "FILE", false, [](CommandLine& c, const std::string& v) { return NonEmpty(v, c.replay); }},
    {"--campaign", "MODE", false, [](CommandLine& c, const std::string& v) { return ModeValue(v, c.campaign); }},
    {"--record-dir", "DIR", false, [](CommandLine& c, const std::string& v) { return NonEmpty(v, c.recordDir); }},
    {"--from-launch", "", false,
     [](CommandLine& c, const std::string&) {
       c.fromLaunch = true;
       return std::string();
     }},
    {"--session", "MODEL", false, [](CommandLine& c, const std::string& v) { return NonEmpty(v, c.session); }},
    {"--mode", "STRING", false, [](CommandLine& c, const std::string& v) { return ModeValue(v, c.mode); }},
    {"--level", "N", false,
     [](CommandLine& c, const std::string& v) {
       const auto level = ReadCount(v);
       if (!level || *level > static_cast<uint64_t>(INT32_MAX)) return "expects a level index, got " + Shown(v);
       c.level = static_cast<int>(*level);
       return std::string();
     }},
    {"--help", "", false,
     [](CommandLine& c, const std::string&) {
       c.help = true;
       return std::string();
     }},
    {"--help-settings", "", false,
     [](CommandLine& c, const std::string&) {
       c.helpSettings = true;
       return std::string();
     }},
};

const Flag* Find(std::string_view name) {
  for (const Flag& f : kFlags)
    if (f.name == name) return &f;
  if (name == "-h") return Find("--help");
  return nullptr;
}

// Names what a path is when it is not what a flag needs.
std::string Kind(const std::filesystem::file_status& s) {
  if (std::filesystem::is_directory(s)) return "a folder";
  if (std::filesystem::is_regular_file(s)) return "a file";
  return "a special file";
}

std::string CheckReadableFile(std::string_view flag, const std::filesystem::path& file) {
  const std::string head = std::string(flag) + " " + engine::Quoted(file.string(), 200) + ": ";
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status))
    return head + "cannot read: " + (ec ? ec.message() : std::string("No such file or directory"));
  if (!std::filesystem::is_regular_file(status)) return head + "is " + Kind(status) + ", not a file";
  return {};
}

// A transport level is 0..19. The parking family has as many levels as its
// scene lays out; the scene turns an index past its last level into a valid one.
std::string CheckLevelRange(const CommandLine& c) {
  if (!c.level) return {};
  const ModeInfo* mode = c.mode ? FindMode(*c.mode) : nullptr;
  const bool parking = mode ? mode->Parking : GlobalScripts::Parking;
  if (!parking && *c.level > modes::kTransportLastLevel)
    return "--level " + std::to_string(*c.level) + " is outside the transport levels 0 to " +
           std::to_string(modes::kTransportLastLevel);
  return {};
}

}  // namespace

std::span<const Flag> Flags() { return kFlags; }

std::string ParseCommandLine(const std::vector<std::string>& args, CommandLine& out) {
  std::vector<const Flag*> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const Flag* flag = Find(arg);
    if (!flag) return "unknown option " + Shown(arg);
    if (!flag->repeatable && std::find(seen.begin(), seen.end(), flag) != seen.end())
      return std::string(flag->name) + " is given twice";
    seen.push_back(flag);
    std::string value;
    if (!flag->value.empty()) {
      if (i + 1 >= args.size()) return std::string(flag->name) + " needs a value (" + std::string(flag->value) + ")";
      value = args[++i];
    }
    if (auto err = flag->apply(out, value); !err.empty()) return std::string(flag->name) + " " + err;
  }
  return CheckLevelRange(out);
}

void ApplyPlayFlags(const CommandLine& line, engine::Engine& engine) {
  if (line.mode) {
    const ModeInfo& mode = *FindMode(*line.mode);
    Prefs(engine).SetString(keys::Mode, mode.mode);
    ApplyModeFlags(mode);
  }
  if (line.level) {
    if (GlobalScripts::Parking)
      GlobalScripts::ParkingLevelIndex = *line.level;
    else
      GlobalScripts::CurrLevelIndex = *line.level;
  }
}

std::string CheckCommandLine(const CommandLine& line) {
  if (line.fromLaunch && !line.campaign) return "--from-launch goes with --campaign MODE";
  if (line.recordDir && !line.campaign) return "--record-dir goes with --campaign MODE (--record FILE records other runs)";
  if (line.recordDir && line.fromLaunch) return "--record-dir records each level from its own start; leave out --from-launch";
  if (line.record && line.campaign) return "--campaign records one file per level: give --record-dir DIR, not --record";
  if (line.record && line.config.settingsFile)
    return "--record keeps the --set overrides of the run, not a --settings file; give its values with --set";
  if (line.replay && (line.record || line.campaign || line.script || line.writeScript || line.mode || line.level ||
                      line.config.settingsFile || !line.config.overrides.empty() || line.scene != "0"))
    return "--replay starts the run as it was recorded; leave out --record, --campaign, --script, --write-script, "
           "--mode, --level, --scene, --settings and --set";
  if (line.replay)
    if (auto err = CheckReadableFile("--replay", *line.replay); !err.empty()) return err;
  if (line.config.settingsFile)
    if (auto err = CheckReadableFile("--settings", *line.config.settingsFile); !err.empty()) return err;
  if (line.script)
    if (auto err = CheckReadableFile("--script", *line.script); !err.empty()) return err;
  if (line.session)
    if (auto err = CheckReadableFile("--session", *line.session); !err.empty()) return err;
  return {};
}

std::string CheckDataFolder(const std::filesystem::path& folder, std::string_view label) {
  const std::string head = std::string(label) + ": " + engine::Quoted(folder.string(), 200);
  std::error_code ec;
  auto status = std::filesystem::status(folder, ec);
  if (std::filesystem::is_directory(status)) return {};
  if (std::filesystem::exists(status)) return head + " is " + Kind(status) + ", not a folder";
  // Missing: the deepest part that exists must be a folder the game may write.
  std::filesystem::path existing = folder.has_parent_path() ? folder.parent_path() : std::filesystem::path(".");
  while (true) {
    status = std::filesystem::status(existing, ec);
    if (std::filesystem::exists(status)) break;
    if (!existing.has_parent_path() || existing.parent_path() == existing) {
      existing = ".";
      status = std::filesystem::status(existing, ec);
      break;
    }
    existing = existing.parent_path();
  }
  const std::string where = engine::Quoted(existing.string(), 200);
  if (!std::filesystem::is_directory(status))
    return head + " cannot be made: " + where + " is " + Kind(status) + ", not a folder";
  if (::access(existing.c_str(), W_OK | X_OK) != 0)
    return head + " cannot be made in " + where + ": " + std::error_code(errno, std::generic_category()).message();
  return {};
}

std::string CheckScene(const std::string& scene, const engine::Engine& engine) {
  const auto& scenes = engine.buildList();
  const bool digits = !scene.empty() && std::all_of(scene.begin(), scene.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits && scene.size() <= 9 && std::stoul(scene) < scenes.size()) return {};
  if (!digits && (std::find(scenes.begin(), scenes.end(), scene) != scenes.end() || engine.sceneAliases().contains(scene)))
    return {};
  std::string names;
  for (const std::string& name : scenes) names += (names.empty() ? "" : ", ") + name;
  for (const auto& [alias, target] : engine.sceneAliases()) names += ", " + alias;
  return "--scene " + engine::Quoted(scene) + " is not a scene of the game: give an index from 0 to " +
         std::to_string(scenes.empty() ? 0 : scenes.size() - 1) + " or one of " + names;
}

std::string UsageText() {
  std::string text = "usage: game";
  size_t column = text.size();
  for (const Flag& f : kFlags) {
    std::string item = std::string(" [").append(f.name);
    if (!f.value.empty()) item.append(" ").append(f.value);
    item += f.repeatable ? "]..." : "]";
    if (column + item.size() > 100) {
      text += "\n           ";
      column = 11;
    }
    text += item;
    column += item.size();
  }
  return text + "\n";
}

}  // namespace game::app
