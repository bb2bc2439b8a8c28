// Draws the world: the sky (gradient, sun glow, clouds), then every enabled
// MeshRenderer and ModelRenderer on an active object, instanced per mesh and
// texture, lit by the first enabled directional Light with a shadow map,
// fogged towards the horizon colour, seen through the main camera.
// Internal to platform/render.
#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_mesh.h"
#include "platform/render/gl/gl_models.h"
#include "platform/render/gl/gl_textures.h"
#include "platform/render/matrix.h"

namespace engine {
class Engine;
struct SkyMaterial;
}

namespace engine::gl {

struct FrameStats {
  int meshes = 0;
  int drawCalls = 0;
};

struct WorldOptions {
  bool shadows = true;
  int shadowMapSize = 1024;
  float shadowRange = 45;  // half-size in metres of the shadowed square around the view
};

class WorldRenderer {
 public:
  // Throws std::runtime_error when a shader does not build.
  WorldRenderer(const Api& gl, Textures& textures, WorldOptions options = {});
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Clears and draws into the current framebuffer of the given pixel size.
  FrameStats Draw(Engine& engine, int width, int height);

 private:
  using BatchKey = std::tuple<const GpuMesh*, GLuint, bool>;  // mesh, texture, translucent
  void Collect(Engine& engine, FrameStats& stats);
  void DrawSky(const float camRight[3], const float camUp[3], const float camForward[3], const SkyMaterial& sky,
               const float sunDir[3]);
  void DrawShadowMap(const Mat4& lightViewProj);
  void DrawBatches(bool transparent, FrameStats& stats);

  const Api& gl_;
  Textures& textures_;
  Models models_;
  WorldOptions options_;
  std::vector<GpuMesh> shapes_;  // by MeshShape
  GLuint meshProgram_ = 0, skyProgram_ = 0, depthProgram_ = 0, skyVao_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  GLint uViewProj_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uTextured_ = -1, uTex_ = -1;
  GLint uLightViewProj_ = -1, uShadowMap_ = -1, uShadows_ = -1, uCamPos_ = -1, uFogColor_ = -1, uFogDistance_ = -1;
  GLint uDepthViewProj_ = -1;
  GLint uSkyRight_ = -1, uSkyUp_ = -1, uSkyForward_ = -1, uSkyTop_ = -1, uSkyBottom_ = -1, uSkySun_ = -1,
        uSkyClouds_ = -1;
  std::map<BatchKey, std::vector<float>> batches_;
};

}  // namespace engine::gl
