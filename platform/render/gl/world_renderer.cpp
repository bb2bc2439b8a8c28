#include "platform/render/gl/world_renderer.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/render/data/camera.h"
#include "platform/render/data/light.h"
#include "platform/render/data/mesh_renderer.h"
#include "platform/render/data/sky.h"
#include "platform/render/matrix.h"

namespace engine::gl {

namespace {

constexpr int kInstanceFloats = 20;  // mat4 + rgba

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uViewProj * model * vec4(aPos, 1.0);
  vNormal = mat3(model) * aNormal;
  vUv = aUv;
  vColor = iColor;
})";

const char* kMeshFs = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uTextured;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vec4 base = vColor;
  if (uTextured != 0) base *= texture(uTex, vUv);
  outColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
})";

// A full-screen triangle; the fragment's view ray picks the gradient colour.
const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
})";

const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 outColor;
void main() {
  vec3 ray = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
  float t = smoothstep(0.0, 0.55, ray.y);
  vec3 below = uBottom.rgb * 0.8;
  vec3 c = ray.y >= 0.0 ? mix(uBottom.rgb, uTop.rgb, t) : mix(uBottom.rgb, below, smoothstep(0.0, -0.3, ray.y));
  outColor = vec4(c, 1.0);
})";

// Throws with the driver's log when a compile or link step failed; the
// shader or program is deleted first.
template <class GetLog, class Delete>
void ThrowIfFailed(GLint ok, GLuint id, GetLog getLog, Delete destroy, const char* what) {
  if (ok) return;
  char log[1024] = {};
  getLog(id, sizeof log, nullptr, log);
  destroy(id);
  throw std::runtime_error(std::string(what) + log);
}

GLuint Compile(const Api& gl, GLenum type, const char* src) {
  const GLuint s = gl.CreateShader(type);
  gl.ShaderSource(s, 1, &src, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  ThrowIfFailed(ok, s, gl.GetShaderInfoLog, gl.DeleteShader, "shader does not compile: ");
  return s;
}

GLuint Link(const Api& gl, const char* vs, const char* fs) {
  const GLuint v = Compile(gl, GL_VERTEX_SHADER, vs), f = Compile(gl, GL_FRAGMENT_SHADER, fs);
  const GLuint p = gl.CreateProgram();
  gl.AttachShader(p, v);
  gl.AttachShader(p, f);
  gl.LinkProgram(p);
  gl.DeleteShader(v);
  gl.DeleteShader(f);
  GLint ok = 0;
  gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
  ThrowIfFailed(ok, p, gl.GetProgramInfoLog, gl.DeleteProgram, "shader program does not link: ");
  return p;
}

}  // namespace

WorldRenderer::WorldRenderer(const Api& gl, Textures& textures) : gl_(gl), textures_(textures) {
  meshProgram_ = Link(gl_, kMeshVs, kMeshFs);
  skyProgram_ = Link(gl_, kSkyVs, kSkyFs);
  uViewProj_ = gl_.GetUniformLocation(meshProgram_, "uViewProj");
  uLightDir_ = gl_.GetUniformLocation(meshProgram_, "uLightDir");
  uLightColor_ = gl_.GetUniformLocation(meshProgram_, "uLightColor");
  uAmbient_ = gl_.GetUniformLocation(meshProgram_, "uAmbient");
  uTextured_ = gl_.GetUniformLocation(meshProgram_, "uTextured");
  uTex_ = gl_.GetUniformLocation(meshProgram_, "uTex");
  uSkyRight_ = gl_.GetUniformLocation(skyProgram_, "uRight");
  uSkyUp_ = gl_.GetUniformLocation(skyProgram_, "uUp");
  uSkyForward_ = gl_.GetUniformLocation(skyProgram_, "uForward");
  uSkyTop_ = gl_.GetUniformLocation(skyProgram_, "uTop");
  uSkyBottom_ = gl_.GetUniformLocation(skyProgram_, "uBottom");
  gl_.GenVertexArrays(1, &skyVao_);
  for (int s = 0; s < 4; ++s) BuildMesh(meshes_[s], engine::BuildMesh(static_cast<MeshShape>(s)));
}

WorldRenderer::~WorldRenderer() {
  for (Mesh& m : meshes_) {
    GLuint buffers[3] = {m.vbo, m.ibo, m.instances};
    gl_.DeleteBuffers(3, buffers);
    gl_.DeleteVertexArrays(1, &m.vao);
  }
  gl_.DeleteVertexArrays(1, &skyVao_);
  gl_.DeleteProgram(meshProgram_);
  gl_.DeleteProgram(skyProgram_);
}

void WorldRenderer::BuildMesh(Mesh& mesh, const MeshData& data) {
  gl_.GenVertexArrays(1, &mesh.vao);
  gl_.BindVertexArray(mesh.vao);
  gl_.GenBuffers(1, &mesh.vbo);
  gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  gl_.BufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(), GL_STATIC_DRAW);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  gl_.GenBuffers(1, &mesh.ibo);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint32_t), data.indices.data(), GL_STATIC_DRAW);
  mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  gl_.GenBuffers(1, &mesh.instances);
  gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  for (int i = 0; i < 5; ++i) {
    gl_.EnableVertexAttribArray(3 + i);
    gl_.VertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                            reinterpret_cast<void*>(i * 4 * sizeof(float)));
    gl_.VertexAttribDivisor(3 + i, 1);
  }
  gl_.BindVertexArray(0);
}

void WorldRenderer::DrawSky(const float r[3], const float u[3], const float f[3], const Color& top,
                            const Color& bottom) {
  gl_.UseProgram(skyProgram_);
  gl_.Uniform3fv(uSkyRight_, 1, r);
  gl_.Uniform3fv(uSkyUp_, 1, u);
  gl_.Uniform3fv(uSkyForward_, 1, f);
  const float t[4] = {top.r, top.g, top.b, 1}, b[4] = {bottom.r, bottom.g, bottom.b, 1};
  gl_.Uniform4fv(uSkyTop_, 1, t);
  gl_.Uniform4fv(uSkyBottom_, 1, b);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_FALSE);
  gl_.BindVertexArray(skyVao_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  gl_.DepthMask(GL_TRUE);
}

FrameStats WorldRenderer::Draw(Engine& engine, int width, int height) {
  FrameStats stats;
  gl_.Viewport(0, 0, width, height);
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.DepthMask(GL_TRUE);
  const Camera* camera = FindMainCamera(engine);
  if (!camera) {
    gl_.ClearColor(0.05f, 0.05f, 0.07f, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return stats;
  }
  const Skybox* sky = FindSky(engine);
  const Color bg = camera->backgroundColor;
  gl_.ClearColor(bg.r, bg.g, bg.b, 1);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
  const Transform& ct = camera->transform();
  const Vector3 camPos = ct.position();
  const Quaternion camRot = ct.rotation();
  const Mat4 viewProj = Mat4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane) *
                        Mat4::View(camPos, camRot);

  if (sky && camera->clearFlags == CameraClearFlags::Skybox) {
    const float ty = std::tan(camera->fieldOfView * Mathf::Deg2Rad / 2), tx = ty * aspect;
    const Vector3 r = camRot * Vector3::right() * tx, u = camRot * Vector3::up() * ty, f = camRot * Vector3::forward();
    const float rv[3] = {r.x, r.y, r.z}, uv[3] = {u.x, u.y, u.z}, fv[3] = {f.x, f.y, f.z};
    DrawSky(rv, uv, fv, sky->material.top, sky->material.bottom);
  }

  // Lighting: the first enabled light; ambient from the sky.
  Vector3 lightDir = Vector3{0.3f, -1, 0.4f}.normalized();
  Color lightColor{0.55f, 0.55f, 0.55f, 1};
  for (const Light* l : engine.FindObjectsOfType<Light>()) {
    if (!l->enabled()) continue;
    lightDir = l->transform().forward().normalized();
    lightColor = {l->color.r * l->intensity * 0.75f, l->color.g * l->intensity * 0.75f,
                  l->color.b * l->intensity * 0.75f, 1};
    break;
  }
  Color ambient{0.4f, 0.4f, 0.42f, 1};
  if (sky) {
    const Color& t = sky->material.top;
    const Color& b = sky->material.bottom;
    ambient = {0.2f + 0.3f * (t.r + b.r) / 2, 0.2f + 0.3f * (t.g + b.g) / 2, 0.2f + 0.3f * (t.b + b.b) / 2, 1};
  }

  for (auto& [key, data] : batches_) data.clear();
  engine.ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
      const auto* mr = dynamic_cast<const MeshRenderer*>(c.get());
      if (!mr || !mr->enabled()) continue;
      const Transform& t = o.transform();
      const Mat4 model = Mat4::TRS(t.position(), t.rotation(), Vector3::Scale(t.lossyScale(), mr->size));
      const GLuint tex = mr->texture.empty() ? 0 : textures_.ForName(engine, mr->texture);
      auto& batch = batches_[{static_cast<int>(mr->shape), tex, mr->color.a < 0.999f}];
      batch.insert(batch.end(), model.m.begin(), model.m.end());
      batch.insert(batch.end(), {mr->color.r, mr->color.g, mr->color.b, mr->color.a});
      ++stats.meshes;
    }
  });

  gl_.UseProgram(meshProgram_);
  gl_.UniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.m.data());
  const float ld[3] = {lightDir.x, lightDir.y, lightDir.z}, lc[3] = {lightColor.r, lightColor.g, lightColor.b},
              am[3] = {ambient.r, ambient.g, ambient.b};
  gl_.Uniform3fv(uLightDir_, 1, ld);
  gl_.Uniform3fv(uLightColor_, 1, lc);
  gl_.Uniform3fv(uAmbient_, 1, am);
  gl_.Uniform1i(uTex_, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Disable(GL_CULL_FACE);
  for (bool transparent : {false, true}) {
    if (transparent) {
      gl_.Enable(GL_BLEND);
      gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      gl_.DepthMask(GL_FALSE);
    } else {
      gl_.Disable(GL_BLEND);
    }
    for (const auto& [key, data] : batches_) {
      const auto& [shape, tex, isTransparent] = key;
      if (isTransparent != transparent || data.empty()) continue;
      const Mesh& mesh = meshes_[shape];
      gl_.BindVertexArray(mesh.vao);
      gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.instances);
      gl_.BufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STREAM_DRAW);
      gl_.Uniform1i(uTextured_, tex != 0);
      gl_.BindTexture(GL_TEXTURE_2D, tex);
      gl_.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(data.size() / kInstanceFloats));
      ++stats.drawCalls;
    }
  }
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.BindVertexArray(0);
  return stats;
}

}  // namespace engine::gl
