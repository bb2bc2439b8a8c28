// The game executable.
//   game [--headless] [--data-dir DIR] [--seconds N] [--scene NAME|INDEX]
//        [--seed N] [--settings FILE] [--set key=value]... [--script FILE]
//        [--screenshot FILE]
// Headless runs use the simulated clock and go as fast as the CPU allows;
// the debug console goes to standard output, one line per entry, prefixed
// with the real time since start.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game_setup.h"
#include "app/play_script.h"
#include "platform/device/device.h"
#include "platform/render/run_windowed.h"

namespace {

struct Args {
  game::app::GameConfig config;
  std::optional<double> seconds;
  std::string scene = "0";
  std::optional<std::string> script;
  std::optional<std::string> screenshot;
};

[[noreturn]] void Usage(const std::string& error) {
  std::fprintf(stderr,
               "game: %s\nusage: game [--headless] [--data-dir DIR] [--seconds N] [--scene NAME|INDEX] [--seed N]\n"
               "            [--settings FILE] [--set key=value]... [--script FILE] [--screenshot FILE]\n",
               error.c_str());
  std::exit(2);
}

Args Parse(int argc, char** argv) {
  Args a;
  a.config.headless = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(arg + " needs a value");
      return argv[++i];
    };
    try {
      if (arg == "--headless")
        a.config.headless = true;
      else if (arg == "--data-dir")
        a.config.dataDir = value();
      else if (arg == "--seconds")
        a.seconds = std::stod(value());
      else if (arg == "--scene")
        a.scene = value();
      else if (arg == "--seed")
        a.config.seed = std::stoull(value());
      else if (arg == "--settings")
        a.config.settingsFile = value();
      else if (arg == "--set")
        a.config.overrides.push_back(value());
      else if (arg == "--script")
        a.script = value();
      else if (arg == "--screenshot")
        a.screenshot = value();
      else if (arg == "--help" || arg == "-h")
        Usage("help");
      else
        Usage("unknown option " + arg);
    } catch (const std::logic_error&) {
      Usage("bad value for " + arg);
    }
  }
  if (a.seconds && *a.seconds < 0) Usage("--seconds must not be negative");
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  Args args = Parse(argc, argv);
  game::app::PlayScript script;
  if (args.script) {
    std::ifstream in(*args.script);
    if (!in) Usage("cannot read script " + *args.script);
    std::stringstream ss;
    ss << in.rdbuf();
    if (auto err = script.Parse(ss.str()); !err.empty()) Usage(err);
  }
  if (!args.config.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    if (args.screenshot) Usage("--screenshot needs a display");
    std::fprintf(stderr, "game: no display, running headless\n");
    args.config.headless = true;
  }
  if (args.config.headless && args.screenshot) Usage("--screenshot needs the window; leave out --headless");
  if (!args.config.headless && args.script) Usage("--script plays headless runs; add --headless");

  game::app::Game game = game::app::CreateGame(args.config);
  engine::Engine& e = *game.engine;
  if (auto err = e.LoadSceneNow(args.scene); !err.empty()) return 1;

  if (!args.config.headless) {
    engine::WindowOptions window;
    window.title = "Haulstead Transport";
    window.width = e.settings().GetInt("window.width", 1280);
    window.height = e.settings().GetInt("window.height", 720);
    window.seconds = args.seconds;
    window.screenshot = args.screenshot;
    window.fontFolders = {args.config.assetsPath / "fonts"};
    return engine::RunWindowed(e, window);
  }

  auto* device = e.Service<engine::Device>();
  const double limit = args.seconds.value_or(-1);
  while (!e.quitRequested() && !(device && device->QuitRequested())) {
    if (limit >= 0 && e.time().realtimeSinceStartup >= limit - 1e-9) break;
    script.RunDue(e);
    e.Step();
  }
  return 0;
}
