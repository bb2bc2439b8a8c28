// Draws the world seen through the main camera: every enabled MeshRenderer
// and ModelRenderer on an active object, instanced per mesh and texture and
// left out where the view (or the shadow map) cannot see it; lit by the
// first enabled directional Light with a shadow map, fogged towards the
// horizon colour, with the sky behind. Where its surfaces lie deep on top of
// each other, the opaque world first fills the depth buffer alone, so each
// pixel is then shaded once. Shadows of still objects are drawn into a map
// of their own, kept while neither the light box nor any of them changes;
// a frame with moving casters copies it and draws only those on top.
// Internal to platform/render.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/ref.h"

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
class Component;
class Engine;
class Transform;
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
  // Whether a renderer's object has moved within the last kStillFrames frames.
  bool Moving(const Component& renderer, const Transform& t);
  void ForgetUnseen();
  // Picks the shadow map for this frame, redrawing what changed; 0 for none.
  GLuint Shadows(const Mat4& lightViewProj);

  // What a shadow map holds: the casters' spans and their instances.
  struct ShadowContent {
    Mat4 viewProj;
    std::vector<DrawSpan> spans;
    std::vector<float> instances;
    bool valid = false;
    // True when it already holds `spans` (instances in `packed`) seen
    // through `viewProj`; otherwise takes them on.
    bool Holds(const Mat4& viewProj, const std::vector<DrawSpan>& spans, const std::vector<float>& packed);
  };
  // A renderer's last pose stamp and how many frames it has kept it.
  struct Motion {
    Liveness renderer;
    uint64_t stamp = 0;
    uint32_t stillFrames = 0;
    uint32_t seenFrame = 0;
  };
  static constexpr uint32_t kStillFrames = 30;

  const Api& gl_;
  Textures& textures_;
  Models models_;
  WorldOptions options_;
  MeshPrograms programs_;
  SkyPass sky_;
  std::unique_ptr<ShadowPass> shadow_;       // still casters
  std::unique_ptr<ShadowPass> frameShadow_;  // still and moving casters, when any move
  std::vector<GpuMesh> shapes_;  // by MeshShape
  GLuint instanceBuffer_ = 0;
  DrawList list_;
  std::vector<float> packed_;  // this frame's instances, every pass
  std::vector<DrawSpan> opaque_, translucent_, casters_, stillCasters_, movingCasters_;
  ShadowContent stillShadow_, frameShadowContent_;
  std::unordered_map<const Component*, Motion> motion_;
  uint32_t frame_ = 0;
};

}  // namespace engine::gl
