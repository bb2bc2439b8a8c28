// The six clip planes of a view-projection matrix and a bounding-sphere
// test against them, for leaving out what a pass would clip anyway.
#pragma once

#include <array>

#include "platform/engine/math.h"
#include "platform/render/matrix.h"

namespace engine {

struct Sphere {
  Vector3 centre;
  float radius = 0;
};

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProj);
  // False only when the sphere lies wholly outside one plane.
  bool Touches(const Sphere& s) const;

 private:
  struct Plane {
    Vector3 normal;  // unit length, pointing inside
    float offset = 0;
  };
  std::array<Plane, 6> planes_;
};

// A sphere around the given one after `model` (rotation, scale, translation).
Sphere Transformed(const Mat4& model, const Sphere& local);

}  // namespace engine
