#include "platform/render/gl/gl_mesh.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {

namespace {

Sphere BoundsOf(const MeshData& data) {
  if (data.vertices.empty()) return {};
  Vector3 lo{data.vertices[0].position[0], data.vertices[0].position[1], data.vertices[0].position[2]}, hi = lo;
  for (const MeshVertex& v : data.vertices) {
    lo = {std::min(lo.x, v.position[0]), std::min(lo.y, v.position[1]), std::min(lo.z, v.position[2])};
    hi = {std::max(hi.x, v.position[0]), std::max(hi.y, v.position[1]), std::max(hi.z, v.position[2])};
  }
  const Vector3 centre = (lo + hi) * 0.5f;
  float radius = 0;
  for (const MeshVertex& v : data.vertices)
    radius = std::max(radius, (Vector3{v.position[0], v.position[1], v.position[2]} - centre).magnitude());
  return {centre, radius};
}

}  // namespace

GpuMesh UploadMesh(const Api& gl, const MeshData& data) {
  GpuMesh mesh;
  mesh.bounds = BoundsOf(data);
  gl.GenVertexArrays(1, &mesh.vao);
  gl.BindVertexArray(mesh.vao);
  gl.GenBuffers(1, &mesh.vbo);
  gl.BindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  gl.BufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(), GL_STATIC_DRAW);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                         reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                         reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  gl.GenBuffers(1, &mesh.ibo);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint32_t), data.indices.data(), GL_STATIC_DRAW);
  mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  for (int i = 0; i < 6; ++i) {
    gl.EnableVertexAttribArray(3 + i);
    gl.VertexAttribDivisor(3 + i, 1);
  }
  gl.BindVertexArray(0);
  return mesh;
}

void DeleteMesh(const Api& gl, GpuMesh& mesh) {
  GLuint buffers[2] = {mesh.vbo, mesh.ibo};
  gl.DeleteBuffers(2, buffers);
  gl.DeleteVertexArrays(1, &mesh.vao);
  mesh = {};
}

void PointInstances(const Api& gl, const GpuMesh& mesh, GLuint buffer, GLsizei first) {
  gl.BindVertexArray(mesh.vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  const size_t base = static_cast<size_t>(first) * kInstanceFloats * sizeof(float);
  for (int i = 0; i < 6; ++i)
    gl.VertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                           reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
}

}  // namespace engine::gl
