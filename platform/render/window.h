// The game window: an SDL2 window with an OpenGL 3.3 core context that
// draws the world and the widgets and feeds mouse, touch, keyboard and focus
// into the engine. RunWindowed drives it; benchmarks and tests use it
// directly to draw single frames.
#pragma once

#include <memory>

#include "platform/media/texture.h"
#include "platform/render/window_options.h"
#include "platform/ui/ui_layout.h"

namespace engine {

class Engine;

struct RenderStats {
  int meshes = 0;     // mesh renderers drawn
  int drawCalls = 0;  // world draw calls (one per shape and texture)
  int widgets = 0;    // widget objects visited
  int culled = 0;     // mesh and model instances left out as outside the view
  // Pixels of a kept covered page drawn again this frame (-1: not kept).
  long long redrawnPixels = -1;
};

class Window {
 public:
  // Opens the window; throws std::runtime_error with the reason when SDL,
  // the GL context or the shaders fail.
  Window(Engine& engine, const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Feeds pending events into the engine (input, focus, widget presses and
  // clicks); false once the window has been asked to close.
  bool PollEvents();
  // Draws the world and the widgets into the back buffer.
  RenderStats Render();
  // Shows the back buffer.
  void Present();
  // The back buffer as RGBA rows, top row first (call after Render).
  TextureRef Capture();
  // Window size in pixels (the widget layout's screen).
  ScreenSize size() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
