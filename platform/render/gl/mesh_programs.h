// The shader programs that draw meshes: one lit program per combination of
// texture, shadow and fog, so each draw runs only the work it needs (a
// software rasteriser runs both sides of every branch), and a depth-only
// program for the shadow map and the depth pre-pass. Programs are linked on
// first use. Internal to platform/render.
#pragma once

#include <array>

#include "platform/render/gl/gl_api.h"

namespace engine::gl {

struct MeshFeatures {
  bool textured = false;
  bool shadows = false;
  bool fog = false;
};

struct LitProgram {
  GLuint id = 0;
  GLint viewProj = -1, lightViewProj = -1, lightDir = -1, lightColor = -1, ambient = -1, camPos = -1,
        fogColor = -1, fogDistance = -1, tex = -1, shadowMap = -1;
};

struct DepthProgram {
  GLuint id = 0;
  GLint viewProj = -1;
};

class MeshPrograms {
 public:
  // Throws std::runtime_error when the depth program does not build.
  explicit MeshPrograms(const Api& gl);
  ~MeshPrograms();
  MeshPrograms(const MeshPrograms&) = delete;
  MeshPrograms& operator=(const MeshPrograms&) = delete;

  // Throws std::runtime_error when the program does not build.
  const LitProgram& Lit(MeshFeatures features);
  const DepthProgram& Depth() const { return depth_; }

 private:
  const Api& gl_;
  std::array<LitProgram, 8> lit_{};
  DepthProgram depth_;
};

}  // namespace engine::gl
