#include "platform/render/frustum.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Gribb and Hartmann: each plane is the last row of the matrix plus or
// minus one of the others (clip space -w <= x, y, z <= w).
Frustum::Frustum(const Mat4& m) {
  for (int i = 0; i < 6; ++i) {
    const int row = i / 2;
    const float sign = i % 2 ? -1.0f : 1.0f;
    const Vector3 n{m.at(3, 0) + sign * m.at(row, 0), m.at(3, 1) + sign * m.at(row, 1),
                    m.at(3, 2) + sign * m.at(row, 2)};
    const float d = m.at(3, 3) + sign * m.at(row, 3);
    const float len = n.magnitude();
    planes_[static_cast<size_t>(i)] = len > 0 ? Plane{n / len, d / len} : Plane{Vector3::zero(), 1};
  }
}

bool Frustum::Touches(const Sphere& s) const {
  return std::all_of(planes_.begin(), planes_.end(),
                     [&](const Plane& p) { return Vector3::Dot(p.normal, s.centre) + p.offset >= -s.radius; });
}

Sphere Transformed(const Mat4& model, const Sphere& local) {
  float scale = 0;
  for (int c = 0; c < 3; ++c)
    scale = std::max(scale, std::sqrt(model.at(0, c) * model.at(0, c) + model.at(1, c) * model.at(1, c) +
                                      model.at(2, c) * model.at(2, c)));
  return {model.TransformPoint(local.centre), local.radius * scale};
}

}  // namespace engine
