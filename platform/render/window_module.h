// How the game executable reaches the window layer, which it opens at run
// time only for a window (see platform/render/CMakeLists.txt).
#pragma once

namespace engine {
class Engine;
struct WindowOptions;
}  // namespace engine

// The module's file name, looked for beside the executable.
inline constexpr const char* kWindowModuleFile = "libgame_window.so";
// RunWindowed (run_windowed.h), under a C name for dlsym.
inline constexpr const char* kWindowEntryName = "GameRunWindowed";
using WindowEntry = int (*)(engine::Engine*, const engine::WindowOptions*);
extern "C" int GameRunWindowed(engine::Engine* engine, const engine::WindowOptions* options);
