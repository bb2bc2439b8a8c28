// Replays and the window (Xvfb, software GL): Save replay on the pause panel
// of a fixed-step window run writes the same file on two runs, and that file
// replays headless and in the window to the same end; a headless recording
// replays in the window too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/render/virtual_display.h"
#include "tests/support/engine_fixture.h"

namespace {

constexpr const char* kSaveScript =
    "0.5 click GameCanvas/EngineStart\n"
    "1 key down up\n"
    "5 key up up\n"
    "6 click GameCanvas/Pause\n"
    "8 click Panels/PausePanel/SaveReplay\n"
    "9 quit\n";

// Runs the game; its exit status, with its output in *out.
int Game(const testing_support::TempDir& dir, const std::string& args, std::string* out) {
  const auto log = dir.path() / "log.txt";
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 '") + GAME_EXECUTABLE + "' " +
                          args + " > '" + log.string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  *out = testing_support::ReadFile(log);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The one replay a window run saved into its data folder.
std::filesystem::path SavedReplay(const std::filesystem::path& data) {
  std::filesystem::path found;
  for (const auto& entry : std::filesystem::directory_iterator(data / "replays")) found = entry.path();
  return found;
}

std::string LastLine(const std::string& text) {
  const size_t end = text.find_last_not_of('\n');
  const size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST(ReplayWindow, SaveReplayFromThePausePanelReplaysHeadlessAndInTheWindow) {
  testing_support::VirtualDisplay display;
  ASSERT_TRUE(display.ok()) << "no display and Xvfb did not start";
  testing_support::TempDir dir;
  const auto script = dir.path() / "save.txt";
  std::ofstream(script) << kSaveScript;
  std::string files[2], out;
  for (int run = 0; run < 2; ++run) {
    const auto data = dir.path() / ("data" + std::to_string(run));
    ASSERT_EQ(Game(dir,
                   "--fixed-step --mode CarT_Mode_ --scene 2 --level 0 --set sdk.mediation.fillRate=0 --data-dir '" +
                       data.string() + "' --script '" + script.string() + "'",
                   &out),
              0)
        << out;
    ASSERT_NE(out.find("Replay saved as "), std::string::npos) << out;
    files[run] = testing_support::ReadFile(SavedReplay(data));
  }
  ASSERT_FALSE(files[0].empty());
  EXPECT_EQ(files[0], files[1]) << "two fixed-step window runs saved different replays";
  const std::string saved = SavedReplay(dir.path() / "data0").string();
  EXPECT_EQ(Game(dir, "--headless --replay '" + saved + "'", &out), 0) << out;
  EXPECT_EQ(LastLine(out), "replay: 480 frames matched the recording: playing level 0, coins 0") << out;
  EXPECT_EQ(Game(dir, "--replay '" + saved + "'", &out), 0) << out;
  EXPECT_EQ(LastLine(out), "replay: 480 frames matched the recording: playing level 0, coins 0") << out;
}

TEST(ReplayWindow, AHeadlessRecordingReplaysInTheWindow) {
  testing_support::VirtualDisplay display;
  ASSERT_TRUE(display.ok()) << "no display and Xvfb did not start";
  testing_support::TempDir dir;
  const auto file = dir.path() / "level3.replay";
  std::string out;
  ASSERT_EQ(Game(dir,
                 "--headless --mode CarP_Mode_ --scene 3 --level 3 --seconds 12 --data-dir '" +
                     (dir.path() / "data").string() + "' --record '" + file.string() + "'",
                 &out),
            0)
      << out;
  EXPECT_EQ(Game(dir, "--replay '" + file.string() + "'", &out), 0) << out;
  EXPECT_EQ(LastLine(out).rfind("replay: 720 frames matched the recording: ", 0), 0u) << out;
}

}  // namespace
