// Options of the game window.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct WindowOptions {
  int width = 1280;  // window size in pixels
  int height = 720;
  std::string title = "Haulstead";
  bool fullscreen = false;  // desktop full screen
  bool vsync = true;
  bool audio = true;    // install the SDL2_mixer output (falls back to the silent sink when no device opens)
  bool hidden = false;  // no visible window (benchmarks); drawing still happens
  // Anti-aliasing samples per pixel; 0 for none. A driver without it falls
  // back to none, and so does Mesa's software rasteriser (LIBGL_ALWAYS_SOFTWARE),
  // which shades every sample on the CPU.
  int multisamples = 4;
  bool shadows = true;   // the sun casts shadows (a shadow map)
  // Run for this many seconds of engine real time, then exit; unset runs until the window closes.
  std::optional<double> seconds;
  // Write the last frame as a PNG here before exiting (after `seconds`, or after the first frame).
  std::optional<std::filesystem::path> screenshot;
  // Folders searched for DejaVuSans.ttf / DejaVuSans-Bold.ttf; empty means
  // <assets>/fonts, then /usr/share/fonts/truetype/dejavu.
  std::vector<std::filesystem::path> fontFolders;
  // Called before each frame (play scripts, the application's quit request);
  // returning false ends the run as closing the window does.
  std::function<bool(Engine&)> beforeFrame;
  // Called after beforeFrame; true draws the frame again without running
  // the game (a paused replay).
  std::function<bool(Engine&)> holdFrame;
};

}  // namespace engine
