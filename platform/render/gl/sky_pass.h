// The sky: one full-screen triangle at the far plane whose view ray picks
// the gradient colour, a glow around the sun and a layer of soft clouds.
// Drawn after the opaque world with the depth test on, so only the pixels
// the world leaves uncovered are shaded. The cloud noise reads a small
// lattice texture instead of hashing in the shader. Internal to platform/render.
#pragma once

#include "platform/render/gl/gl_api.h"

namespace engine {
struct SkyMaterial;
}

namespace engine::gl {

struct SkyView {
  float right[3];    // camera right, scaled by tan(fov/2) * aspect
  float up[3];       // camera up, scaled by tan(fov/2)
  float forward[3];  // camera forward
  float sun[3];      // direction the sunlight travels
};

class SkyPass {
 public:
  // Throws std::runtime_error when the shader does not build.
  explicit SkyPass(const Api& gl);
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  // Draws into the current framebuffer with depth test LEQUAL and depth writes off.
  void Draw(const SkyView& view, const SkyMaterial& sky);

 private:
  const Api& gl_;
  GLuint program_ = 0, vao_ = 0, lattice_ = 0;
  GLint uRight_ = -1, uUp_ = -1, uForward_ = -1, uTop_ = -1, uBottom_ = -1, uSun_ = -1, uClouds_ = -1,
        uLattice_ = -1;
};

}  // namespace engine::gl
