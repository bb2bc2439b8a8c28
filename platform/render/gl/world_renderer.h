// Draws the world: the sky (colour or gradient), then every enabled
// MeshRenderer on an active object, instanced per shape and texture, lit by
// the first enabled directional Light, seen through the main camera.
// Internal to platform/render.
#pragma once

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_textures.h"
#include "platform/render/mesh_builder.h"

namespace engine {
class Engine;
}

namespace engine::gl {

struct FrameStats {
  int meshes = 0;
  int drawCalls = 0;
};

class WorldRenderer {
 public:
  // Throws std::runtime_error when a shader does not build.
  WorldRenderer(const Api& gl, Textures& textures);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Clears and draws into the current framebuffer of the given pixel size.
  FrameStats Draw(Engine& engine, int width, int height);

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0, instances = 0;
    GLsizei indexCount = 0;
  };
  void BuildMesh(Mesh& mesh, const MeshData& data);
  void DrawSky(const float camRight[3], const float camUp[3], const float camForward[3], const Color& top,
               const Color& bottom);

  const Api& gl_;
  Textures& textures_;
  std::array<Mesh, 4> meshes_{};  // by MeshShape
  GLuint meshProgram_ = 0, skyProgram_ = 0, skyVao_ = 0;
  GLint uViewProj_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uTextured_ = -1, uTex_ = -1;
  GLint uSkyRight_ = -1, uSkyUp_ = -1, uSkyForward_ = -1, uSkyTop_ = -1, uSkyBottom_ = -1;
  // Per-frame batches: (shape, texture, transparent) -> instance data (a model matrix and a colour each).
  std::map<std::tuple<int, GLuint, bool>, std::vector<float>> batches_;
};

}  // namespace engine::gl
