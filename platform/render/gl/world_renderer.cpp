#include "platform/render/gl/world_renderer.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/render/data/camera.h"
#include "platform/render/data/light.h"
#include "platform/render/data/mesh_renderer.h"
#include "platform/render/data/model_renderer.h"
#include "platform/render/data/sky.h"

namespace engine::gl {

namespace {

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iTile;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
out vec4 vLight;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  gl_Position = uViewProj * world;
  vWorld = world.xyz;
  vLight = uLightViewProj * world;
  vNormal = mat3(model) * aNormal;
  vUv = iTile.x > 0.0 ? aUv * iTile.xy : aUv;
  vColor = iColor;
})";

const char* kMeshFs = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
in vec4 vLight;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uTextured;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform float uFogDistance;
out vec4 outColor;
float Lit(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015 + 0.003 * (1.0 - abs(dot(n, uLightDir)));
  // one linear-filtered compare: the driver blends the four nearest texels
  return texture(uShadowMap, vec3(p.xy, p.z - bias));
}
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vec4 base = vColor;
  if (uTextured != 0) base *= texture(uTex, vUv);
  float light = diffuse > 0.0 ? diffuse * Lit(n) : 0.0;
  // a soft sky term from above keeps shaded sides from going flat
  vec3 ambient = uAmbient * (0.75 + 0.25 * n.y);
  vec3 c = base.rgb * (ambient + uLightColor * light);
  if (uFogDistance > 0.0) {
    float d = length(vWorld - uCamPos) / uFogDistance;
    c = mix(c, uFogColor, clamp(1.0 - exp(-d * d * 2.3), 0.0, 1.0));
  }
  outColor = vec4(c, base.a);
})";

const char* kDepthVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
  gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
})";

const char* kDepthFs = R"(#version 330 core
void main() {}
)";

// A full-screen triangle; the fragment's view ray picks the gradient
// colour, a glow around the sun and a layer of soft procedural clouds.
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
uniform vec3 uSun;
uniform float uClouds;
out vec4 outColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
  vec3 ray = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
  float t = smoothstep(0.0, 0.55, ray.y);
  vec3 below = uBottom.rgb * 0.8;
  vec3 c = ray.y >= 0.0 ? mix(uBottom.rgb, uTop.rgb, t) : mix(uBottom.rgb, below, smoothstep(0.0, -0.3, ray.y));
  float sun = max(dot(ray, -uSun), 0.0);
  c += vec3(1.0, 0.9, 0.7) * (pow(sun, 600.0) * 1.5 + pow(sun, 12.0) * 0.18);
  if (ray.y > 0.01 && uClouds > 0.0) {
    vec2 uv = ray.xz / (ray.y + 0.15) * 1.6;
    float n = Noise(uv) * 0.55 + Noise(uv * 2.3) * 0.3 + Noise(uv * 5.1) * 0.15;
    float cover = smoothstep(1.0 - uClouds, 1.0 - uClouds + 0.35, n) * smoothstep(0.01, 0.2, ray.y);
    c = mix(c, mix(uBottom.rgb, vec3(1.0), 0.7), cover * 0.8);
  }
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

void Append(std::vector<float>& batch, const Mat4& model, Color c, float tileU, float tileV) {
  batch.insert(batch.end(), model.m.begin(), model.m.end());
  batch.insert(batch.end(), {c.r, c.g, c.b, c.a, tileU, tileV, 0, 0});
}

}  // namespace

WorldRenderer::WorldRenderer(const Api& gl, Textures& textures, WorldOptions options)
    : gl_(gl), textures_(textures), models_(gl, textures), options_(options) {
  meshProgram_ = Link(gl_, kMeshVs, kMeshFs);
  skyProgram_ = Link(gl_, kSkyVs, kSkyFs);
  depthProgram_ = Link(gl_, kDepthVs, kDepthFs);
  uViewProj_ = gl_.GetUniformLocation(meshProgram_, "uViewProj");
  uLightDir_ = gl_.GetUniformLocation(meshProgram_, "uLightDir");
  uLightColor_ = gl_.GetUniformLocation(meshProgram_, "uLightColor");
  uAmbient_ = gl_.GetUniformLocation(meshProgram_, "uAmbient");
  uTextured_ = gl_.GetUniformLocation(meshProgram_, "uTextured");
  uTex_ = gl_.GetUniformLocation(meshProgram_, "uTex");
  uLightViewProj_ = gl_.GetUniformLocation(meshProgram_, "uLightViewProj");
  uShadowMap_ = gl_.GetUniformLocation(meshProgram_, "uShadowMap");
  uShadows_ = gl_.GetUniformLocation(meshProgram_, "uShadows");
  uCamPos_ = gl_.GetUniformLocation(meshProgram_, "uCamPos");
  uFogColor_ = gl_.GetUniformLocation(meshProgram_, "uFogColor");
  uFogDistance_ = gl_.GetUniformLocation(meshProgram_, "uFogDistance");
  uDepthViewProj_ = gl_.GetUniformLocation(depthProgram_, "uViewProj");
  uSkyRight_ = gl_.GetUniformLocation(skyProgram_, "uRight");
  uSkyUp_ = gl_.GetUniformLocation(skyProgram_, "uUp");
  uSkyForward_ = gl_.GetUniformLocation(skyProgram_, "uForward");
  uSkyTop_ = gl_.GetUniformLocation(skyProgram_, "uTop");
  uSkyBottom_ = gl_.GetUniformLocation(skyProgram_, "uBottom");
  uSkySun_ = gl_.GetUniformLocation(skyProgram_, "uSun");
  uSkyClouds_ = gl_.GetUniformLocation(skyProgram_, "uClouds");
  gl_.GenVertexArrays(1, &skyVao_);
  for (int s = 0; s < 4; ++s) shapes_.push_back(UploadMesh(gl_, engine::BuildMesh(static_cast<MeshShape>(s))));

  if (options_.shadows) {
    gl_.GenTextures(1, &shadowTex_);
    gl_.BindTexture(GL_TEXTURE_2D, shadowTex_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, options_.shadowMapSize, options_.shadowMapSize, 0,
                   GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.GenFramebuffers(1, &shadowFbo_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    gl_.DrawBuffer(GL_NONE);
    gl_.ReadBuffer(GL_NONE);
    const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      // Drawing goes on unshadowed rather than failing the window.
      gl_.DeleteFramebuffers(1, &shadowFbo_);
      gl_.DeleteTextures(1, &shadowTex_);
      shadowFbo_ = shadowTex_ = 0;
      options_.shadows = false;
    }
  }
}

WorldRenderer::~WorldRenderer() {
  for (GpuMesh& m : shapes_) DeleteMesh(gl_, m);
  if (shadowFbo_) gl_.DeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) gl_.DeleteTextures(1, &shadowTex_);
  gl_.DeleteVertexArrays(1, &skyVao_);
  gl_.DeleteProgram(meshProgram_);
  gl_.DeleteProgram(skyProgram_);
  gl_.DeleteProgram(depthProgram_);
}

void WorldRenderer::DrawSky(const float r[3], const float u[3], const float f[3], const SkyMaterial& sky,
                            const float sunDir[3]) {
  gl_.UseProgram(skyProgram_);
  gl_.Uniform3fv(uSkyRight_, 1, r);
  gl_.Uniform3fv(uSkyUp_, 1, u);
  gl_.Uniform3fv(uSkyForward_, 1, f);
  const float t[4] = {sky.top.r, sky.top.g, sky.top.b, 1}, b[4] = {sky.bottom.r, sky.bottom.g, sky.bottom.b, 1};
  gl_.Uniform4fv(uSkyTop_, 1, t);
  gl_.Uniform4fv(uSkyBottom_, 1, b);
  gl_.Uniform3fv(uSkySun_, 1, sunDir);
  gl_.Uniform1f(uSkyClouds_, sky.clouds);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_FALSE);
  gl_.BindVertexArray(skyVao_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  gl_.DepthMask(GL_TRUE);
}

void WorldRenderer::Collect(Engine& engine, FrameStats& stats) {
  for (auto& [key, data] : batches_) data.clear();
  engine.ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
      if (const auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
        if (!mr->enabled()) continue;
        const Transform& t = o.transform();
        const Vector3 scale = Vector3::Scale(t.lossyScale(), mr->size);
        const Mat4 model = Mat4::TRS(t.position(), t.rotation(), scale);
        const GLuint tex = mr->texture.empty() ? 0 : textures_.ForName(engine, mr->texture);
        const float tile = tex && mr->textureTile > 0 ? mr->textureTile : 0;
        auto& batch = batches_[{&shapes_[static_cast<size_t>(mr->shape)], tex, mr->color.a < 0.999f}];
        Append(batch, model, mr->color, tile ? std::abs(scale.x) / tile : 0, tile ? std::abs(scale.z) / tile : 0);
        ++stats.meshes;
      } else if (const auto* md = dynamic_cast<const ModelRenderer*>(c.get())) {
        if (!md->enabled() || md->model.empty()) continue;
        const Transform& t = o.transform();
        const Mat4 model = Mat4::TRS(t.position(), t.rotation(), Vector3::Scale(t.lossyScale(), md->size));
        for (const ModelDrawPart& part : models_.Parts(engine, md->model, md->node)) {
          const Color col{part.color.r * md->color.r, part.color.g * md->color.g, part.color.b * md->color.b,
                          part.color.a * md->color.a};
          Append(batches_[{part.mesh, part.texture, col.a < 0.999f}], model * part.transform, col, 0, 0);
        }
        ++stats.meshes;
      }
    }
  });
}

void WorldRenderer::DrawShadowMap(const Mat4& lightViewProj) {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl_.Viewport(0, 0, options_.shadowMapSize, options_.shadowMapSize);
  gl_.Clear(GL_DEPTH_BUFFER_BIT);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Enable(GL_POLYGON_OFFSET_FILL);
  gl_.PolygonOffset(1.5f, 2.0f);
  gl_.UseProgram(depthProgram_);
  gl_.UniformMatrix4fv(uDepthViewProj_, 1, GL_FALSE, lightViewProj.m.data());
  for (const auto& [key, data] : batches_) {
    const auto& [mesh, tex, transparent] = key;
    if (transparent || data.empty()) continue;
    gl_.BindVertexArray(mesh->vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, mesh->instances);
    gl_.BufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STREAM_DRAW);
    gl_.DrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(data.size() / kInstanceFloats));
  }
  gl_.Disable(GL_POLYGON_OFFSET_FILL);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WorldRenderer::DrawBatches(bool transparent, FrameStats& stats) {
  for (const auto& [key, data] : batches_) {
    const auto& [mesh, tex, isTransparent] = key;
    if (isTransparent != transparent || data.empty()) continue;
    gl_.BindVertexArray(mesh->vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, mesh->instances);
    // Batches of one mesh with different textures share its instance buffer,
    // so each is uploaded again right before it is drawn.
    gl_.BufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STREAM_DRAW);
    gl_.Uniform1i(uTextured_, tex != 0);
    gl_.BindTexture(GL_TEXTURE_2D, tex);
    gl_.DrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(data.size() / kInstanceFloats));
    ++stats.drawCalls;
  }
}

FrameStats WorldRenderer::Draw(Engine& engine, int width, int height) {
  FrameStats stats;
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.DepthMask(GL_TRUE);
  const Camera* camera = FindMainCamera(engine);
  if (!camera) {
    gl_.Viewport(0, 0, width, height);
    gl_.ClearColor(0.05f, 0.05f, 0.07f, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return stats;
  }
  const Skybox* sky = FindSky(engine);
  const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
  const Transform& ct = camera->transform();
  const Vector3 camPos = ct.position();
  const Quaternion camRot = ct.rotation();
  const Mat4 viewProj = Mat4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane) *
                        Mat4::View(camPos, camRot);

  // Lighting: the first enabled light; ambient from the sky.
  Vector3 lightDir = Vector3{0.3f, -1, 0.4f}.normalized();
  Quaternion lightRot = Quaternion::Euler(50, -30, 0);
  Color lightColor{0.55f, 0.55f, 0.55f, 1};
  for (const Light* l : engine.FindObjectsOfType<Light>()) {
    if (!l->enabled()) continue;
    lightRot = l->transform().rotation();
    lightDir = l->transform().forward().normalized();
    lightColor = {l->color.r * l->intensity * 0.8f, l->color.g * l->intensity * 0.8f,
                  l->color.b * l->intensity * 0.8f, 1};
    break;
  }
  Color ambient{0.4f, 0.4f, 0.42f, 1};
  Color fog = camera->backgroundColor;
  float fogDistance = 0;
  if (sky) {
    const Color& t = sky->material.top;
    const Color& b = sky->material.bottom;
    ambient = {0.3f + 0.3f * (t.r + b.r) / 2, 0.3f + 0.3f * (t.g + b.g) / 2, 0.3f + 0.3f * (t.b + b.b) / 2, 1};
    fog = b;
    fogDistance = std::max(0.0f, sky->material.fogDistance);
  }

  Collect(engine, stats);

  // The shadow map covers a square around the point the camera looks at.
  Mat4 lightViewProj;
  if (options_.shadows) {
    const float range = options_.shadowRange;
    Vector3 flatForward = camRot * Vector3::forward();
    flatForward.y = 0;
    const Vector3 focus = camPos + (flatForward.magnitude() > 0.01f ? flatForward.normalized() : Vector3::zero()) *
                                       (range * 0.6f);
    // Snap to shadow texels so the shadows do not crawl as the camera moves.
    const Mat4 rotOnly = Mat4::View(Vector3::zero(), lightRot);
    Vector3 ls = rotOnly.TransformPoint(focus);
    const float texel = 2 * range / static_cast<float>(options_.shadowMapSize);
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    const Vector3 centre = lightRot * ls;
    const Vector3 eye = centre - lightDir * 150.0f;
    lightViewProj = Mat4::Orthographic(range, range, 1.0f, 300.0f) * Mat4::View(eye, lightRot);
    DrawShadowMap(lightViewProj);
  }

  gl_.Viewport(0, 0, width, height);
  const Color bg = camera->backgroundColor;
  gl_.ClearColor(bg.r, bg.g, bg.b, 1);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const float sunDir[3] = {lightDir.x, lightDir.y, lightDir.z};
  if (sky && camera->clearFlags == CameraClearFlags::Skybox) {
    const float ty = std::tan(camera->fieldOfView * Mathf::Deg2Rad / 2), tx = ty * aspect;
    const Vector3 r = camRot * Vector3::right() * tx, u = camRot * Vector3::up() * ty, f = camRot * Vector3::forward();
    const float rv[3] = {r.x, r.y, r.z}, uv[3] = {u.x, u.y, u.z}, fv[3] = {f.x, f.y, f.z};
    DrawSky(rv, uv, fv, sky->material, sunDir);
  } else {
    fog = bg;
  }

  gl_.UseProgram(meshProgram_);
  gl_.UniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.m.data());
  gl_.UniformMatrix4fv(uLightViewProj_, 1, GL_FALSE, lightViewProj.m.data());
  const float lc[3] = {lightColor.r, lightColor.g, lightColor.b}, am[3] = {ambient.r, ambient.g, ambient.b},
              cp[3] = {camPos.x, camPos.y, camPos.z}, fc[3] = {fog.r, fog.g, fog.b};
  gl_.Uniform3fv(uLightDir_, 1, sunDir);
  gl_.Uniform3fv(uLightColor_, 1, lc);
  gl_.Uniform3fv(uAmbient_, 1, am);
  gl_.Uniform3fv(uCamPos_, 1, cp);
  gl_.Uniform3fv(uFogColor_, 1, fc);
  gl_.Uniform1f(uFogDistance_, fogDistance);
  gl_.Uniform1i(uShadows_, options_.shadows ? 1 : 0);
  gl_.Uniform1i(uTex_, 0);
  gl_.Uniform1i(uShadowMap_, 1);
  gl_.ActiveTexture(GL_TEXTURE1);
  gl_.BindTexture(GL_TEXTURE_2D, shadowTex_);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Disable(GL_CULL_FACE);
  gl_.Disable(GL_BLEND);
  DrawBatches(false, stats);
  gl_.Enable(GL_BLEND);
  gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl_.DepthMask(GL_FALSE);
  DrawBatches(true, stats);
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.ActiveTexture(GL_TEXTURE1);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindVertexArray(0);
  return stats;
}

}  // namespace engine::gl
