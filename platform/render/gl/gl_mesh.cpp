#include "platform/render/gl/gl_mesh.h"

#include <cstddef>

namespace engine::gl {

GpuMesh UploadMesh(const Api& gl, const MeshData& data) {
  GpuMesh mesh;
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
  gl.GenBuffers(1, &mesh.instances);
  gl.BindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  for (int i = 0; i < 6; ++i) {
    gl.EnableVertexAttribArray(3 + i);
    gl.VertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                           reinterpret_cast<void*>(i * 4 * sizeof(float)));
    gl.VertexAttribDivisor(3 + i, 1);
  }
  gl.BindVertexArray(0);
  return mesh;
}

void DeleteMesh(const Api& gl, GpuMesh& mesh) {
  GLuint buffers[3] = {mesh.vbo, mesh.ibo, mesh.instances};
  gl.DeleteBuffers(3, buffers);
  gl.DeleteVertexArrays(1, &mesh.vao);
  mesh = {};
}

}  // namespace engine::gl
