// The widgets of a frame that an opaque full-screen cover fills, kept in a
// texture from one frame to the next. A 2D page changes little between
// frames (a scrolling ticker, a pressed button), so only the part of the
// screen whose draw commands changed is cleared and drawn again; the texture
// is then copied to the window. Internal to platform/render.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/gl/gl_api.h"

struct ImDrawData;

namespace engine::gl {

class UiFrameCache {
 public:
  explicit UiFrameCache(const Api& gl) : gl_(gl) {}
  ~UiFrameCache();
  UiFrameCache(const UiFrameCache&) = delete;
  UiFrameCache& operator=(const UiFrameCache&) = delete;

  // Draws `data` over the colour `clear` into the window's framebuffer of
  // the given size, redrawing only what changed since the last call.
  // `textureGeneration` is Textures::generation(): when it moves, texture
  // ids may name new pixels and everything is drawn again. The draw data's
  // clip rectangles are narrowed to the redrawn part. False when no
  // offscreen target can be made; the caller then draws as usual.
  bool Draw(ImDrawData& data, Color clear, int width, int height, std::uint64_t textureGeneration);

  // Forgets the kept frame (the cover went away): the next Draw draws all.
  void Invalidate() { valid_ = false; }

  // Pixels drawn again by the last Draw, for tests and benchmarks.
  std::int64_t lastRedrawnPixels() const { return lastRedrawn_; }

 private:
  // What one draw command drew: a hash of its texture, clip rectangle and
  // vertices, and the screen box it can touch.
  struct Command {
    std::uint64_t hash;
    float x0, y0, x1, y1;
  };
  bool Allocate(int width, int height);
  void Release();

  const Api& gl_;
  GLuint fbo_ = 0, texture_ = 0;
  int width_ = 0, height_ = 0;
  bool valid_ = false;
  Color clear_{};
  std::uint64_t textureGeneration_ = 0;
  std::vector<Command> previous_, current_;
  std::int64_t lastRedrawn_ = 0;
};

}  // namespace engine::gl
