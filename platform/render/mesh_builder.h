// Geometry of the unit primitive shapes (see MeshShape), for the renderer.
// Triangles wind counter-clockwise about their outward normal, as glTF
// models do, so the renderer can leave out faces turned away.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/data/mesh_renderer.h"

namespace engine {

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
};

MeshData BuildMesh(MeshShape shape);

}  // namespace engine
