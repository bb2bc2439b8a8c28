// Column-major 4x4 matrices for the renderer, in the engine's left-handed
// convention (camera looks along +z, y up).
#pragma once

#include <array>

#include "platform/engine/math.h"

namespace engine {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Mat4 operator*(const Mat4& o) const;
  // The point p transformed, divided by w.
  Vector3 TransformPoint(Vector3 p) const;

  static Mat4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // World to camera for a camera at `position` turned by `rotation`.
  static Mat4 View(Vector3 position, Quaternion rotation);
  // Perspective with a vertical field of view in degrees; depth maps near..far to -1..1.
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  // Orthographic box of half-size `halfWidth` x `halfHeight` in view space, depth near..far to -1..1.
  static Mat4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane);
};

}  // namespace engine
