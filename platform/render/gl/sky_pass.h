// The sky: the gradient colour, a glow around the sun and a layer of soft
// clouds, baked into a small cube map whenever the sky or the sun changes;
// each frame one full-screen triangle at the far plane looks its view ray up
// there. Drawn after the opaque world with the depth test on, so only the
// pixels the world leaves uncovered are shaded. Internal to platform/render.
#pragma once

#include <array>

#include "platform/render/data/sky.h"
#include "platform/render/gl/gl_api.h"

namespace engine::gl {

struct SkyView {
  float right[3];    // camera right, scaled by tan(fov/2) * aspect
  float up[3];       // camera up, scaled by tan(fov/2)
  float forward[3];  // camera forward
};

class SkyPass {
 public:
  // Throws std::runtime_error when a shader does not build.
  explicit SkyPass(const Api& gl);
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  // Bakes the cube map again when `sky` or `sun` (the direction sunlight
  // travels) differ from the last bake;
  // leaves the window's framebuffer bound (call before drawing the frame).
  void Prepare(const SkyMaterial& sky, const float sun[3]);
  // Draws into the current framebuffer with depth test LEQUAL and depth writes off.
  void Draw(const SkyView& view);

 private:
  const Api& gl_;
  GLuint bakeProgram_ = 0, drawProgram_ = 0, vao_ = 0, cube_ = 0, fbo_ = 0;
  GLint uFace_ = -1, uTop_ = -1, uBottom_ = -1, uSun_ = -1, uClouds_ = -1;
  GLint uRight_ = -1, uUp_ = -1, uForward_ = -1, uCube_ = -1;
  bool baked_ = false;
  SkyMaterial bakedSky_;
  std::array<float, 3> bakedSun_{};
};

}  // namespace engine::gl
