// savetool: reads and edits the game's saved preferences from the command line.
//
//   savetool --data-dir DIR dump                       every entry: key TAB type TAB value
//   savetool --data-dir DIR get KEY                    the value; exit 1 when absent
//   savetool --data-dir DIR set KEY int|string VALUE
//
// Exit codes: 0 done, 1 key absent (get), 2 bad arguments, 3 the store failed.

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/key_value_store.h"

namespace {

constexpr int kAbsent = 1;
constexpr int kUsage = 2;
constexpr int kStoreFailed = 3;

constexpr const char* kUsageText =
    "usage: savetool --data-dir DIR dump\n"
    "       savetool --data-dir DIR get KEY\n"
    "       savetool --data-dir DIR set KEY int|string VALUE\n"
    "dump prints one entry a line, sorted by key: key TAB int|string TAB value,\n"
    "with backslash, tab, newline and carriage return written as \\\\ \\t \\n \\r.\n";

int Usage(const std::string& problem) {
  std::cerr << "savetool: " << problem << "\n" << kUsageText;
  return kUsage;
}

// Keeps a dump line on one line whatever the key or value holds.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

struct Arguments {
  bool help = false;
  std::filesystem::path dataDir;
  std::vector<std::string> command;  // the command word and its operands
};

std::optional<Arguments> Parse(int argc, char** argv, std::string& problem) {
  Arguments args;
  bool haveDir = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!args.command.empty()) {
      args.command.emplace_back(arg);  // operands are taken as they are, even "-x"
    } else if (arg == "--help" || arg == "-h") {
      args.help = true;
      return args;
    } else if (arg == "--data-dir") {
      if (i + 1 >= argc) {
        problem = "--data-dir needs a folder";
        return std::nullopt;
      }
      args.dataDir = argv[++i];
      haveDir = true;
    } else if (arg.starts_with("--data-dir=")) {
      args.dataDir = std::string(arg.substr(11));
      haveDir = true;
    } else if (arg.starts_with("-")) {
      problem = "unknown option " + std::string(arg);
      return std::nullopt;
    } else {
      args.command.emplace_back(arg);
    }
  }
  if (!haveDir || args.dataDir.empty()) {
    problem = "--data-dir is required";
    return std::nullopt;
  }
  if (args.command.empty()) {
    problem = "no command given";
    return std::nullopt;
  }
  return args;
}

void PrintValue(const engine::KeyValueStore::Value& value, bool escaped) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    std::cout << *number;
  } else {
    const auto& text = std::get<std::string>(value);
    std::cout << (escaped ? Escape(text) : text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string problem;
  const auto args = Parse(argc, argv, problem);
  if (!args) return Usage(problem);
  if (args->help) {
    std::cout << kUsageText;
    return 0;
  }
  const std::string& name = args->command[0];
  const std::size_t operands = args->command.size() - 1;

  std::optional<std::int32_t> intValue;
  if (name == "dump" || name == "get") {
    if (operands != (name == "dump" ? 0u : 1u)) return Usage("wrong number of arguments for " + name);
  } else if (name == "set") {
    if (operands != 3) return Usage("set needs KEY, a type (int or string) and VALUE");
    const std::string& type = args->command[2];
    if (type == "int") {
      intValue = ParseInt(args->command[3]);
      if (!intValue) return Usage("\"" + args->command[3] + "\" is not a 32-bit signed integer");
    } else if (type != "string") {
      return Usage("unknown type \"" + type + "\" (int or string)");
    }
  } else {
    return Usage("unknown command \"" + name + "\"");
  }

  // Reading never creates the folder: a mistyped path is an error, not an empty store.
  std::error_code ec;
  if (name != "set" && !std::filesystem::is_directory(args->dataDir, ec)) {
    std::cerr << "savetool: no such folder: " << args->dataDir.string() << "\n";
    return kStoreFailed;
  }
  bool failed = false;
  const auto store = engine::KeyValueStore::Open(
      args->dataDir, [&](const std::string& line) { std::cerr << "savetool: " << line << "\n"; });
  if (!store->IsOpen()) return kStoreFailed;

  if (name == "dump") {
    for (const auto& [key, value] : store->Entries()) {
      std::cout << Escape(key) << '\t' << (std::holds_alternative<std::int32_t>(value) ? "int" : "string") << '\t';
      PrintValue(value, true);
      std::cout << '\n';
    }
  } else if (name == "get") {
    const auto value = store->Get(args->command[1]);
    if (!value) return kAbsent;
    PrintValue(*value, false);
    std::cout << '\n';
  } else {
    const std::string& key = args->command[1];
    failed = intValue ? !store->SetInt(key, *intValue) : !store->SetString(key, args->command[3]);
    if (!failed) failed = !store->Flush();
  }
  std::cout.flush();
  return failed || !std::cout ? kStoreFailed : 0;
}
