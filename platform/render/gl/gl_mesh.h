// A triangle mesh on the GPU with its own instance buffer (a model matrix,
// a colour and a texture tiling per instance). Internal to platform/render.
#pragma once

#include "platform/render/gl/gl_api.h"
#include "platform/render/mesh_builder.h"

namespace engine::gl {

inline constexpr int kInstanceFloats = 24;  // mat4, rgba, texture tiling (u, v, 0, 0)

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0, instances = 0;
  GLsizei indexCount = 0;
};

GpuMesh UploadMesh(const Api& gl, const MeshData& data);
void DeleteMesh(const Api& gl, GpuMesh& mesh);

}  // namespace engine::gl
