// The entry point of the window module (libgame_window.so): the game
// executable looks it up by name after opening the module.
#include "platform/render/run_windowed.h"
#include "platform/render/window_module.h"

extern "C" int GameRunWindowed(engine::Engine* engine, const engine::WindowOptions* options) {
  return engine::RunWindowed(*engine, *options);
}
