#include "platform/render/gl/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {

namespace {

float Determinant3(const Mat4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

}  // namespace

void DrawList::Clear() {
  for (auto& [key, batch] : batches_) {
    batch.instances.clear();
    batch.bounds.clear();
  }
}

void DrawList::Add(BatchKey key, const Mat4& model, Color c, float tileU, float tileV) {
  if (key.faces == Faces::Front && Determinant3(model) < 0) key.faces = Faces::FrontMirrored;
  Batch& b = batches_[key];
  b.instances.insert(b.instances.end(), model.m.begin(), model.m.end());
  b.instances.insert(b.instances.end(), {c.r, c.g, c.b, c.a, tileU, tileV, 0, 0});
  b.bounds.push_back(Transformed(model, key.mesh->bounds));
}

int DrawList::Select(bool translucent, const Frustum& frustum, std::vector<float>& out, std::vector<DrawSpan>& spans,
                     const Frustum* shadowBox) const {
  int culled = 0;
  for (const auto& [key, batch] : batches_) {
    if (key.translucent != translucent || batch.bounds.empty()) continue;
    // First pass: instances outside the shadow box (none without one); second: the rest.
    for (const bool shadowed : {false, true}) {
      const auto first = static_cast<GLsizei>(out.size() / kInstanceFloats);
      for (size_t i = 0; i < batch.bounds.size(); ++i) {
        if (!frustum.Touches(batch.bounds[i])) {
          culled += shadowed;
          continue;
        }
        if ((!shadowBox || shadowBox->Touches(batch.bounds[i])) != shadowed) continue;
        const auto* f = &batch.instances[i * kInstanceFloats];
        out.insert(out.end(), f, f + kInstanceFloats);
      }
      const auto count = static_cast<GLsizei>(out.size() / kInstanceFloats) - first;
      if (count > 0) spans.push_back({key, first, count, shadowed});
    }
  }
  return culled;
}

float DrawList::OpaqueCoverage(const Frustum& frustum, Vector3 eye, float focalPixels, float screenPixels) const {
  float covered = 0;
  for (const auto& [key, batch] : batches_) {
    if (key.translucent) continue;
    for (const Sphere& s : batch.bounds) {
      if (!frustum.Touches(s)) continue;
      const Vector3 d = s.centre - eye;
      const float beyond = Vector3::Dot(d, d) - s.radius * s.radius;
      if (beyond <= 0) {
        covered += screenPixels;  // the eye is inside the sphere
        continue;
      }
      const float r = focalPixels * s.radius / std::sqrt(beyond);
      covered += std::min(3.14159265f * r * r, screenPixels);
    }
  }
  return screenPixels > 0 ? covered / screenPixels : 0;
}

}  // namespace engine::gl
