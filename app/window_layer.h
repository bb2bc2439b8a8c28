// Runs the game in a window through the window module, which is opened here,
// only when a window is asked for: a headless run never loads SDL or OpenGL.
#pragma once

namespace engine {
class Engine;
struct WindowOptions;
}  // namespace engine

namespace game::app {

// The window's exit code (see engine::RunWindowed), or 1 with a line on
// standard error when the module beside the executable cannot be opened.
int RunInWindow(engine::Engine& engine, const engine::WindowOptions& options);

}  // namespace game::app
