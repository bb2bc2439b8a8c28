// The world's instances for one frame, grouped into batches (one draw call
// each): a mesh, a texture, translucent or not, and which faces to draw.
// Each pass picks the instances its frustum touches and packs them into one
// buffer, so a frame uploads its instances once. Internal to platform/render.
#pragma once

#include <compare>
#include <map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/frustum.h"
#include "platform/render/gl/gl_mesh.h"
#include "platform/render/matrix.h"

namespace engine::gl {

// Faces drawn: both (open shapes such as the plane), the front ones, or the
// front ones of a mirrored instance (a negative scale turns its winding round).
enum class Faces { Both, Front, FrontMirrored };

struct BatchKey {
  bool translucent = false;  // drawn after the opaque world, blended
  GLuint texture = 0;        // 0 for a flat colour
  const GpuMesh* mesh = nullptr;
  Faces faces = Faces::Both;
  bool moving = false;  // of an object that moved lately: its shadow is not kept
  auto operator<=>(const BatchKey&) const = default;
};

// A run of packed instances of one batch.
struct DrawSpan {
  BatchKey key;
  GLsizei first = 0;  // instance index in the packed buffer
  GLsizei count = 0;
  bool shadowed = true;  // false when no instance reaches into the shadow map
  bool operator==(const DrawSpan&) const = default;
};

class DrawList {
 public:
  // Empties every batch, keeping its storage for the next frame.
  void Clear();
  // Adds an instance; a key that draws front faces draws them mirrored
  // when the model matrix turns the winding round.
  void Add(BatchKey key, const Mat4& model, Color color, float tileU, float tileV);
  // Appends to `out` the instances of the opaque (or translucent) batches
  // that touch `frustum`, and a span per batch drawn; returns how many
  // instances the frustum left out. With `shadowBox`, the instances that
  // lie wholly outside it come first in a span of their own that is not
  // `shadowed`, so they are shaded without looking up the shadow map.
  int Select(bool translucent, const Frustum& frustum, std::vector<float>& out, std::vector<DrawSpan>& spans,
             const Frustum* shadowBox = nullptr) const;
  // How many times over the opaque instances `frustum` touches would cover
  // the screen (1 = once), from their bounding spheres seen from `eye`
  // with `focalPixels` the focal length in pixels: a cheap overdraw estimate.
  float OpaqueCoverage(const Frustum& frustum, Vector3 eye, float focalPixels, float screenPixels) const;

 private:
  struct Batch {
    std::vector<float> instances;  // kInstanceFloats each
    std::vector<Sphere> bounds;    // world bounds, one per instance
  };
  std::map<BatchKey, Batch> batches_;
};

}  // namespace engine::gl
