// Command lines: the input is the arguments, separated by NUL bytes. Parsing,
// the settings they name (with the shipped files) and the scene check end in
// nothing or in one refusal line; nothing is written.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "fuzz/fuzz_input.h"
#include "platform/engine/engine.h"

namespace {

void ExpectOneLine(const std::string& error) {
  if (error.find('\n') != std::string::npos) std::abort();
}

const engine::Engine& BuildList() {
  static engine::Engine* const engine = [] {
    engine::EngineOptions options;
    options.assetsPath = GAME_SOURCE_DIR "/assets";
    auto* e = new engine::Engine(options);
    if (!e->LoadBuildList().empty()) std::abort();
    return e;
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Bytes(data, size);
  std::vector<std::string> args;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\0', start), text.size());
    args.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  game::app::CommandLine line;
  const std::string error = game::app::ParseCommandLine(args, line);
  ExpectOneLine(error);
  if (!error.empty()) return 0;
  // Files on disk are the start-up's own business; only text is fuzzed here.
  line.config.settingsFile.reset();
  line.config.assetsPath = GAME_SOURCE_DIR "/assets";
  engine::Settings settings;
  ExpectOneLine(game::app::ReadSettings(line.config, settings));
  ExpectOneLine(game::app::CheckScene(line.scene, BuildList()));
  return 0;
}
