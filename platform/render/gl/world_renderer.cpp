#include "platform/render/gl/world_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/render/data/camera.h"
#include "platform/render/data/light.h"
#include "platform/render/data/mesh_renderer.h"
#include "platform/render/data/model_renderer.h"
#include "platform/render/data/sky.h"

namespace engine::gl {

struct WorldRenderer::Lighting {
  Mat4 viewProj, lightViewProj;
  bool shadows = false;
  float fogDistance = 0;  // 0 for no fog
  float lightDir[3], lightColor[3], ambient[3], camPos[3], fogColor[3];
};

WorldRenderer::WorldRenderer(const Api& gl, Textures& textures, WorldOptions options)
    : gl_(gl), textures_(textures), models_(gl, textures), options_(options), programs_(gl), sky_(gl) {
  // The programs a frame needs are built now, not on its first draw.
  for (int i = 0; i < 8; ++i) programs_.Lit({(i & 1) != 0, (i & 2) != 0, (i & 4) != 0});
  for (int s = 0; s < 4; ++s) shapes_.push_back(UploadMesh(gl_, engine::BuildMesh(static_cast<MeshShape>(s))));
  gl_.GenBuffers(1, &instanceBuffer_);
  if (options_.shadows) {
    shadow_ = std::make_unique<ShadowPass>(gl_, options_.shadowMapSize, options_.shadowRange);
    frameShadow_ = std::make_unique<ShadowPass>(gl_, options_.shadowMapSize, options_.shadowRange);
    // Drawing goes on unshadowed rather than failing the window.
    if (!shadow_->ok() || !frameShadow_->ok()) shadow_.reset(), frameShadow_.reset();
  }
}

WorldRenderer::~WorldRenderer() {
  for (GpuMesh& m : shapes_) DeleteMesh(gl_, m);
  gl_.DeleteBuffers(1, &instanceBuffer_);
}

bool WorldRenderer::Moving(const Component& renderer, const Transform& t) {
  Motion& m = motion_[&renderer];
  const uint64_t stamp = t.poseStamp();
  if (!m.renderer.alive() || m.stamp != stamp) {
    // New here (or a new renderer where a destroyed one was), or moved.
    m.renderer = renderer.anchor();
    m.stamp = stamp;
    m.stillFrames = 0;
  } else if (m.stillFrames < kStillFrames) {
    ++m.stillFrames;
  }
  m.seenFrame = frame_;
  return m.stillFrames < kStillFrames;
}

void WorldRenderer::ForgetUnseen() {
  if (frame_ % 256 != 0) return;
  std::erase_if(motion_, [&](const auto& entry) { return entry.second.seenFrame != frame_; });
}

void WorldRenderer::Collect(Engine& engine, FrameStats& stats) {
  list_.Clear();
  ++frame_;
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
        const BatchKey key{mr->color.a < 0.999f, tex, &shapes_[static_cast<size_t>(mr->shape)],
                           mr->shape == MeshShape::Plane ? Faces::Both : Faces::Front, Moving(*mr, t)};
        list_.Add(key, model, mr->color, tile ? std::abs(scale.x) / tile : 0, tile ? std::abs(scale.z) / tile : 0);
        ++stats.meshes;
      } else if (const auto* md = dynamic_cast<const ModelRenderer*>(c.get())) {
        if (!md->enabled() || md->model.empty()) continue;
        const Transform& t = o.transform();
        const Mat4 model = Mat4::TRS(t.position(), t.rotation(), Vector3::Scale(t.lossyScale(), md->size));
        const bool moving = Moving(*md, t);
        for (const ModelDrawPart& part : models_.Parts(engine, md->model, md->node)) {
          const Color col{part.color.r * md->color.r, part.color.g * md->color.g, part.color.b * md->color.b,
                          part.color.a * md->color.a};
          const Faces faces = part.doubleSided ? Faces::Both : Faces::Front;
          list_.Add({col.a < 0.999f, part.texture, part.mesh, faces, moving}, model * part.transform, col, 0, 0);
        }
        ++stats.meshes;
      }
    }
  });
  ForgetUnseen();
}

void WorldRenderer::Upload() {
  gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed_.size() * sizeof(float)), packed_.data(),
                 GL_STREAM_DRAW);
}

void WorldRenderer::SetFaces(Faces faces) {
  if (faces == Faces::Both) {
    gl_.Disable(GL_CULL_FACE);
    return;
  }
  // Meshes wind their front faces counter-clockwise about their outward
  // normal; in the engine's left-handed view that turns clockwise on screen.
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  gl_.FrontFace(faces == Faces::Front ? GL_CW : GL_CCW);
}

void WorldRenderer::DrawDepth(const std::vector<DrawSpan>& spans, const Mat4& viewProj) {
  const DepthProgram& p = programs_.Depth();
  gl_.UseProgram(p.id);
  gl_.UniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.m.data());
  for (const DrawSpan& s : spans) {
    SetFaces(s.key.faces);
    PointInstances(gl_, *s.key.mesh, instanceBuffer_, s.first);
    gl_.DrawElementsInstanced(GL_TRIANGLES, s.key.mesh->indexCount, GL_UNSIGNED_INT, nullptr, s.count);
  }
}

void WorldRenderer::DrawLit(const std::vector<DrawSpan>& spans, const Lighting& light, FrameStats& stats) {
  const LitProgram* current = nullptr;
  for (const DrawSpan& s : spans) {
    const LitProgram& p = programs_.Lit({s.key.texture != 0, light.shadows && s.shadowed, light.fogDistance > 0});
    if (&p != current) {
      current = &p;
      gl_.UseProgram(p.id);
      gl_.UniformMatrix4fv(p.viewProj, 1, GL_FALSE, light.viewProj.m.data());
      gl_.UniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, light.lightViewProj.m.data());
      gl_.Uniform3fv(p.lightDir, 1, light.lightDir);
      gl_.Uniform3fv(p.lightColor, 1, light.lightColor);
      gl_.Uniform3fv(p.ambient, 1, light.ambient);
      gl_.Uniform3fv(p.camPos, 1, light.camPos);
      gl_.Uniform3fv(p.fogColor, 1, light.fogColor);
      gl_.Uniform1f(p.fogDistance, light.fogDistance);
      gl_.Uniform1i(p.tex, 0);
      gl_.Uniform1i(p.shadowMap, 1);
    }
    SetFaces(s.key.faces);
    gl_.BindTexture(GL_TEXTURE_2D, s.key.texture);
    PointInstances(gl_, *s.key.mesh, instanceBuffer_, s.first);
    gl_.DrawElementsInstanced(GL_TRIANGLES, s.key.mesh->indexCount, GL_UNSIGNED_INT, nullptr, s.count);
    ++stats.drawCalls;
  }
}

bool WorldRenderer::ShadowContent::Holds(const Mat4& lightViewProj, const std::vector<DrawSpan>& now,
                                         const std::vector<float>& packed) {
  size_t count = 0;
  for (const DrawSpan& s : now) count += static_cast<size_t>(s.count) * kInstanceFloats;
  bool same = valid && lightViewProj.m == viewProj.m && now.size() == spans.size() && count == instances.size();
  for (size_t i = 0, at = 0; same && i < now.size(); ++i) {
    const DrawSpan& a = now[i];
    const DrawSpan& b = spans[i];
    const auto* from = packed.data() + static_cast<size_t>(a.first) * kInstanceFloats;
    const size_t n = static_cast<size_t>(a.count) * kInstanceFloats;
    same = a.key.mesh == b.key.mesh && a.key.faces == b.key.faces && a.count == b.count &&
           std::equal(from, from + n, instances.begin() + static_cast<std::ptrdiff_t>(at));
    at += n;
  }
  if (same) return true;
  valid = true;
  viewProj = lightViewProj;
  spans = now;
  instances.clear();
  for (const DrawSpan& s : now) {
    const auto* from = packed.data() + static_cast<size_t>(s.first) * kInstanceFloats;
    instances.insert(instances.end(), from, from + static_cast<size_t>(s.count) * kInstanceFloats);
  }
  return false;
}

GLuint WorldRenderer::Shadows(const Mat4& lightViewProj) {
  stillCasters_.clear();
  movingCasters_.clear();
  for (const DrawSpan& s : casters_) (s.key.moving ? movingCasters_ : stillCasters_).push_back(s);
  const bool stillRedrawn = !stillShadow_.Holds(lightViewProj, stillCasters_, packed_);
  if (stillRedrawn) {
    shadow_->Begin();
    DrawDepth(stillCasters_, lightViewProj);
    shadow_->End();
  }
  if (movingCasters_.empty()) {
    frameShadowContent_.valid = false;
    return shadow_->texture();
  }
  // Over a copy of the still casters' map: the moving ones, unless neither changed.
  const bool movingSame = frameShadowContent_.Holds(lightViewProj, movingCasters_, packed_);
  if (stillRedrawn || !movingSame) {
    frameShadow_->Begin(shadow_.get());
    DrawDepth(movingCasters_, lightViewProj);
    frameShadow_->End();
  }
  return frameShadow_->texture();
}

FrameStats WorldRenderer::Draw(Engine& engine, int width, int height) {
  FrameStats stats;
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.DepthMask(GL_TRUE);
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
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

  Lighting light;
  light.viewProj = Mat4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane) *
                   Mat4::View(camPos, camRot);
  // The first enabled light; ambient from the sky.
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
  const bool drawSky = sky && camera->clearFlags == CameraClearFlags::Skybox;
  if (sky) {
    const Color& t = sky->material.top;
    const Color& b = sky->material.bottom;
    ambient = {0.3f + 0.3f * (t.r + b.r) / 2, 0.3f + 0.3f * (t.g + b.g) / 2, 0.3f + 0.3f * (t.b + b.b) / 2, 1};
    fog = drawSky ? b : camera->backgroundColor;
    light.fogDistance = std::max(0.0f, sky->material.fogDistance);
  }
  const auto copy3 = [](float* to, float x, float y, float z) { to[0] = x, to[1] = y, to[2] = z; };
  copy3(light.lightDir, lightDir.x, lightDir.y, lightDir.z);
  copy3(light.lightColor, lightColor.r, lightColor.g, lightColor.b);
  copy3(light.ambient, ambient.r, ambient.g, ambient.b);
  copy3(light.camPos, camPos.x, camPos.y, camPos.z);
  copy3(light.fogColor, fog.r, fog.g, fog.b);

  Collect(engine, stats);
  packed_.clear();
  opaque_.clear();
  translucent_.clear();
  casters_.clear();
  const Frustum view(light.viewProj);
  light.shadows = shadow_ != nullptr;
  std::optional<Frustum> shadowBox;
  if (shadow_) {
    light.lightViewProj = shadow_->LightViewProj(camPos, camRot, lightRot, lightDir);
    shadowBox.emplace(light.lightViewProj);
  }
  const Frustum* box = shadowBox ? &*shadowBox : nullptr;
  stats.culled = list_.Select(false, view, packed_, opaque_, box) + list_.Select(true, view, packed_, translucent_, box);
  if (shadowBox) list_.Select(false, *shadowBox, packed_, casters_);
  Upload();

  if (drawSky) sky_.Prepare(sky->material, light.lightDir);
  gl_.Disable(GL_BLEND);
  const GLuint shadowMap = shadow_ ? Shadows(light.lightViewProj) : 0;

  gl_.Viewport(0, 0, width, height);
  const Color bg = camera->backgroundColor;
  gl_.ClearColor(bg.r, bg.g, bg.b, 1);
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.ActiveTexture(GL_TEXTURE1);
  gl_.BindTexture(GL_TEXTURE_2D, shadowMap);
  gl_.ActiveTexture(GL_TEXTURE0);
  const float focal = static_cast<float>(height) / 2 / std::tan(camera->fieldOfView * Mathf::Deg2Rad / 2);
  const bool prepass =
      options_.depthPrepass && list_.OpaqueCoverage(view, camPos, focal, static_cast<float>(width) * height) >=
                                   options_.prepassCoverage;
  if (prepass) {
    gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawDepth(opaque_, light.viewProj);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_.DepthMask(GL_FALSE);
  }
  DrawLit(opaque_, light, stats);
  gl_.Disable(GL_CULL_FACE);
  if (drawSky) {
    const float ty = std::tan(camera->fieldOfView * Mathf::Deg2Rad / 2), tx = ty * aspect;
    const Vector3 r = camRot * Vector3::right() * tx, u = camRot * Vector3::up() * ty, f = camRot * Vector3::forward();
    SkyView v{};
    copy3(v.right, r.x, r.y, r.z);
    copy3(v.up, u.x, u.y, u.z);
    copy3(v.forward, f.x, f.y, f.z);
    sky_.Draw(v);
  }
  gl_.Enable(GL_BLEND);
  gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl_.DepthMask(GL_FALSE);
  DrawLit(translucent_, light, stats);
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  gl_.Disable(GL_CULL_FACE);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.ActiveTexture(GL_TEXTURE1);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindVertexArray(0);
  return stats;
}

}  // namespace engine::gl
