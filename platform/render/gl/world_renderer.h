// Draws the world seen through the main camera: every enabled MeshRenderer
// and ModelRenderer on an active object, instanced per mesh and texture and
// left out where the view (or the shadow map) cannot see it; lit by the
// first enabled directional Light with a shadow map, fogged towards the
// horizon colour, with the sky behind. Where its surfaces lie deep on top of
// each other, the opaque world first fills the depth buffer alone, so each
// pixel is then shaded once. The shadow map is
// kept while neither the light box nor any caster changes. Internal to platform/render.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/render/gl/draw_list.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_mesh.h"
#include "platform/render/gl/gl_models.h"
#include "platform/render/gl/gl_textures.h"
#include "platform/render/gl/mesh_programs.h"
#include "platform/render/gl/shadow_pass.h"
#include "platform/render/gl/sky_pass.h"
#include "platform/render/matrix.h"

namespace engine {
class Engine;
}

namespace engine::gl {

struct FrameStats {
  int meshes = 0;     // renderers collected
  int drawCalls = 0;  // colour-pass draws
  int culled = 0;     // instances outside the view
};

struct WorldOptions {
  bool shadows = true;
  int shadowMapSize = 1024;
  float shadowRange = 45;    // half-size in metres of the shadowed square around the view
  // Fill depth first so hidden surfaces are not shaded, on frames whose
  // opaque world would cover the screen at least this many times over.
  bool depthPrepass = true;
  float prepassCoverage = 2.0f;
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
  struct Lighting;
  void Collect(Engine& engine, FrameStats& stats);
  void Upload();
  void DrawDepth(const std::vector<DrawSpan>& spans, const Mat4& viewProj);
  void DrawLit(const std::vector<DrawSpan>& spans, const Lighting& light, FrameStats& stats);
  void SetFaces(Faces faces);
  // True when the map already holds these casters (packed_ from `begin`)
  // seen through `lightViewProj`; otherwise remembers them for next time.
  bool ShadowMapIsCurrent(const Mat4& lightViewProj, size_t begin);

  const Api& gl_;
  Textures& textures_;
  Models models_;
  WorldOptions options_;
  MeshPrograms programs_;
  SkyPass sky_;
  std::unique_ptr<ShadowPass> shadow_;
  std::vector<GpuMesh> shapes_;  // by MeshShape
  GLuint instanceBuffer_ = 0;
  DrawList list_;
  std::vector<float> packed_;  // this frame's instances, every pass
  std::vector<DrawSpan> opaque_, translucent_, casters_;
  // What the shadow map holds: redrawn only when the light box or a caster changes.
  Mat4 shadowViewProj_;
  std::vector<DrawSpan> shadowSpans_;
  std::vector<float> shadowInstances_;
  bool shadowValid_ = false;
};

}  // namespace engine::gl
