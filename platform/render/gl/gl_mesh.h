// A triangle mesh on the GPU. Its instance attributes (a model matrix, a
// colour and a texture tiling per instance) read from a buffer the drawer
// names at draw time (PointInstances). Internal to platform/render.
#pragma once

#include "platform/render/frustum.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/mesh_builder.h"

namespace engine::gl {

inline constexpr int kInstanceFloats = 24;  // mat4, rgba, texture tiling (u, v, 0, 0)

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  Sphere bounds;  // around every vertex, in the mesh's own space
};

GpuMesh UploadMesh(const Api& gl, const MeshData& data);
void DeleteMesh(const Api& gl, GpuMesh& mesh);
// Binds the mesh and points its instance attributes at `buffer`, from
// instance `first` on.
void PointInstances(const Api& gl, const GpuMesh& mesh, GLuint buffer, GLsizei first);

}  // namespace engine::gl
