#include "platform/render/mesh_builder.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

void Quad(MeshData& m, Vector3 c, Vector3 u, Vector3 v, Vector3 n) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  const Vector3 corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
  const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i)
    m.vertices.push_back({{corners[i].x, corners[i].y, corners[i].z}, {n.x, n.y, n.z}, {uvs[i][0], uvs[i][1]}});
  for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + i);
}

MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  Quad(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
  Quad(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
  Quad(m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
  Quad(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
  Quad(m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
  Quad(m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
  return m;
}

MeshData Plane() {
  MeshData m;
  Quad(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
  return m;
}

MeshData Cylinder(int segments = 24) {
  MeshData m;
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * kPi * i / segments, x = std::cos(a), z = std::sin(a), u = static_cast<float>(i) / segments;
    m.vertices.push_back({{0.5f * x, -0.5f, 0.5f * z}, {x, 0, z}, {u, 1}});
    m.vertices.push_back({{0.5f * x, 0.5f, 0.5f * z}, {x, 0, z}, {u, 0}});
  }
  for (int i = 0; i < segments; ++i) {
    const uint32_t b = 2 * i;
    for (uint32_t k : {b, b + 1, b + 3, b, b + 3, b + 2}) m.indices.push_back(k);
  }
  for (float y : {-0.5f, 0.5f}) {
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, y * 2, 0}, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
      const float a = 2 * kPi * i / segments, x = std::cos(a), z = std::sin(a);
      m.vertices.push_back({{0.5f * x, y, 0.5f * z}, {0, y * 2, 0}, {0.5f + 0.5f * x, 0.5f + 0.5f * z}});
    }
    for (int i = 0; i < segments; ++i) {
      const uint32_t a = centre + 1 + i, b = centre + 2 + i;
      m.indices.insert(m.indices.end(), {centre, y > 0 ? b : a, y > 0 ? a : b});
    }
  }
  return m;
}

MeshData Sphere(int stacks = 16, int slices = 24) {
  MeshData m;
  for (int s = 0; s <= stacks; ++s) {
    const float phi = kPi * s / stacks, y = std::cos(phi), r = std::sin(phi);
    for (int i = 0; i <= slices; ++i) {
      const float a = 2 * kPi * i / slices, x = r * std::cos(a), z = r * std::sin(a);
      m.vertices.push_back({{0.5f * x, 0.5f * y, 0.5f * z},
                            {x, y, z},
                            {static_cast<float>(i) / slices, static_cast<float>(s) / stacks}});
    }
  }
  for (int s = 0; s < stacks; ++s)
    for (int i = 0; i < slices; ++i) {
      const uint32_t a = s * (slices + 1) + i, b = a + slices + 1;
      for (uint32_t k : {a, a + 1, b, a + 1, b + 1, b}) m.indices.push_back(k);
    }
  return m;
}

}  // namespace

MeshData BuildMesh(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box:
      return Box();
    case MeshShape::Plane:
      return Plane();
    case MeshShape::Cylinder:
      return Cylinder();
    case MeshShape::Sphere:
      return Sphere();
  }
  return Box();
}

}  // namespace engine
