#include "tools/adconfig/cli.h"

#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "ads/config/ad_ids.h"
#include "ads/config/config_apply.h"
#include "ads/config/config_defaults.h"
#include "ads/config/config_error.h"
#include "ads/config/string_cipher.h"
#include "ads/config/utf8.h"
#include "tools/adconfig/lint.h"
#include "tools/adconfig/state_json.h"

namespace adconfig {
namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  adconfig encrypt [--password P] IN OUT   encrypt the XML file IN into OUT\n"
    "  adconfig decrypt [--password P] IN       print the XML inside IN\n"
    "  adconfig apply [--password P] [--android] [--installed PKG]... STAGE=FILE...\n"
    "                                           apply the files in order, as the game's reader does\n"
    "                                           from the initial settings, and print the result as JSON\n"
    "  adconfig lint [--password P] [STAGE=]FILE...\n"
    "                                           warn where a file reads differently from what it seems to say\n"
    "STAGE is local, account or global. Files are encrypted; the password defaults to the game's.\n"
    "Exit status: 0 fine, 1 lint warnings, 2 error.\n";

// A usage mistake or an unusable file: reported as one line, exit 2.
class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Options {
  std::string password = std::string(game::kDefaultConfigPassword);
  bool android = false;
  std::set<std::string> installed;
  std::vector<std::string> positional;
};

Options ParseOptions(const std::vector<std::string>& args, bool applyOptions) {
  Options options;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw ToolError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--password") {
      options.password = value();
    } else if (applyOptions && arg == "--android") {
      options.android = true;
    } else if (applyOptions && arg == "--installed") {
      options.installed.insert(value());
    } else if (arg.starts_with("--")) {
      throw ToolError("unknown option " + arg + " for " + args[0]);
    } else {
      options.positional.push_back(arg);
    }
  }
  return options;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) throw ToolError("cannot write " + path);
}

// Decrypts and parses one file; decryption and parse failures name the file.
game::ConfigDocument OpenFile(const std::string& path, const std::string& password) {
  const std::string text = ReadFile(path);
  std::string plain;
  try {
    plain = game::StringCipher::Decrypt(text, password);
  } catch (const game::ConfigError& error) {
    throw ToolError("cannot decrypt " + path + ": " + error.what());
  }
  try {
    return game::ConfigDocument::Parse(plain);
  } catch (const game::ConfigError& error) {
    throw ToolError("cannot parse " + path + ": " + error.what());
  }
}

std::optional<game::XMLType> StageNamed(std::string_view name) {
  if (name == "local") return game::XMLType::local;
  if (name == "account") return game::XMLType::Acount;
  if (name == "global") return game::XMLType::Global;
  return std::nullopt;
}

struct StagedFile {
  std::optional<game::XMLType> stage;
  std::string path;
};

// "global=path" -> stage and path; a path without a known stage prefix keeps
// its whole text when the stage is optional.
StagedFile SplitStage(const std::string& arg, bool stageRequired) {
  const size_t equals = arg.find('=');
  if (equals != std::string::npos) {
    if (const auto stage = StageNamed(std::string_view(arg).substr(0, equals))) {
      return {stage, arg.substr(equals + 1)};
    }
  }
  if (stageRequired) throw ToolError("expected STAGE=FILE with STAGE local, account or global, got " + arg);
  return {std::nullopt, arg};
}

int Encrypt(const Options& options, std::ostream&) {
  if (options.positional.size() != 2) throw ToolError("encrypt needs IN and OUT");
  const std::string& in = options.positional[0];
  const std::string plain = ReadFile(in);
  // The game would read bytes that are not UTF-8 as U+FFFD, and would refuse
  // text that is not XML: refuse both here.
  if (!game::IsValidUtf8(plain)) throw ToolError("cannot encrypt " + in + ": not valid UTF-8");
  try {
    game::ConfigDocument::Parse(plain);
  } catch (const game::ConfigError& error) {
    throw ToolError("cannot encrypt " + in + ": " + error.what());
  }
  WriteFile(options.positional[1], game::StringCipher::Encrypt(plain, options.password) + "\n");
  return kExitOk;
}

int Decrypt(const Options& options, std::ostream& out) {
  if (options.positional.size() != 1) throw ToolError("decrypt needs exactly one file");
  const std::string& path = options.positional[0];
  try {
    out << game::StringCipher::Decrypt(ReadFile(path), options.password);
  } catch (const game::ConfigError& error) {
    throw ToolError("cannot decrypt " + path + ": " + error.what());
  }
  return kExitOk;
}

int Apply(const Options& options, std::ostream& out, std::ostream& err) {
  if (options.positional.empty()) throw ToolError("apply needs at least one STAGE=FILE");
  std::vector<std::pair<game::XMLType, game::ConfigDocument>> stages;
  for (const std::string& arg : options.positional) {
    const StagedFile file = SplitStage(arg, true);
    stages.emplace_back(*file.stage, OpenFile(file.path, options.password));
  }

  game::ConfigEnvironment environment;
  environment.isAndroid = options.android;
  environment.isInstalled = [&options](const std::string& package) { return options.installed.contains(package); };
  environment.log = [&err](const std::string& line) { err << "adconfig: " << line << '\n'; };

  // As the reader does on start, then one stage after another, online.
  game::AdIDs::ResetToDefaults();
  game::AdIDs::set_icon_linkKey(std::string(game::kIconLinkKey));
  game::AdIDs::set_fullinters_linkKey(std::string(game::kFullintersLinkKey));
  game::ConfigLinks links;
  for (const auto& [stage, document] : stages) game::ApplyConfigDocument(document, stage, links, environment);
  game::AdIDs::is_ParsingDone = stages.back().first == game::XMLType::Global;

  out << ConfigStateJson(links);
  game::AdIDs::ResetToDefaults();
  return kExitOk;
}

int Lint(const Options& options, std::ostream& out) {
  if (options.positional.empty()) throw ToolError("lint needs at least one file");
  std::vector<std::pair<StagedFile, game::ConfigDocument>> files;
  for (const std::string& arg : options.positional) {
    StagedFile file = SplitStage(arg, false);
    game::ConfigDocument document = OpenFile(file.path, options.password);
    files.emplace_back(std::move(file), std::move(document));
  }
  bool any = false;
  for (const auto& [file, document] : files) {
    for (const LintWarning& warning : LintConfigDocument(document, file.stage)) {
      out << FormatLintWarning(file.path, warning) << '\n';
      any = true;
    }
  }
  return any ? kExitWarnings : kExitOk;
}

}  // namespace

int RunAdconfig(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    (args.empty() ? err : out) << kUsage;
    return args.empty() ? kExitError : kExitOk;
  }
  try {
    const std::string& command = args[0];
    if (command == "encrypt") return Encrypt(ParseOptions(args, false), out);
    if (command == "decrypt") return Decrypt(ParseOptions(args, false), out);
    if (command == "apply") return Apply(ParseOptions(args, true), out, err);
    if (command == "lint") return Lint(ParseOptions(args, false), out);
    throw ToolError("unknown command " + command + " (try adconfig --help)");
  } catch (const ToolError& error) {
    err << "adconfig: " << error.what() << '\n';
    return kExitError;
  }
}

}  // namespace adconfig
