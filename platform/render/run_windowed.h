// The window-mode entry point of the game executable.
#pragma once

#include "platform/render/window_options.h"

namespace engine {

class Engine;

// Opens the window, installs the mixer audio output (options.audio) and runs
// the engine's frame loop until the window closes, the game quits, or
// options.seconds have passed; writes options.screenshot from the last
// frame. Returns the process exit code: 0, or 1 when the window or the
// screenshot fails (the reason is logged).
int RunWindowed(Engine& engine, const WindowOptions& options);

// Writes RGBA rows (top first) as a PNG; returns an error text or empty.
std::string WritePng(const std::filesystem::path& file, const struct Texture& image);

}  // namespace engine
