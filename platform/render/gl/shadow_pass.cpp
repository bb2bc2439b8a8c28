#include "platform/render/gl/shadow_pass.h"

#include <cmath>

namespace engine::gl {

ShadowPass::ShadowPass(const Api& gl, int size, float range) : gl_(gl), size_(size), range_(range) {
  // 16 bits resolve about 5 mm over the 300 m deep light box, well inside
  // the shadow bias, at half the memory traffic of 24.
  gl_.GenTextures(1, &texture_);
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Beyond the map's edge the border reads as nothing in the way.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float far[4] = {1, 1, 1, 1};
  gl_.TexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  gl_.GenFramebuffers(1, &fbo_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  gl_.DrawBuffer(GL_NONE);
  gl_.ReadBuffer(GL_NONE);
  const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    gl_.DeleteFramebuffers(1, &fbo_);
    gl_.DeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
  }
}

ShadowPass::~ShadowPass() {
  if (fbo_) gl_.DeleteFramebuffers(1, &fbo_);
  if (texture_) gl_.DeleteTextures(1, &texture_);
}

Mat4 ShadowPass::LightViewProj(Vector3 camPos, Quaternion camRot, Quaternion lightRot, Vector3 lightDir) const {
  Vector3 flatForward = camRot * Vector3::forward();
  flatForward.y = 0;
  const Vector3 focus =
      camPos + (flatForward.magnitude() > 0.01f ? flatForward.normalized() : Vector3::zero()) * (range_ * 0.6f);
  const Mat4 rotOnly = Mat4::View(Vector3::zero(), lightRot);
  Vector3 ls = rotOnly.TransformPoint(focus);
  const float step = 2 * range_ / static_cast<float>(size_) * kStepTexels;
  ls.x = std::round(ls.x / step) * step;
  ls.y = std::round(ls.y / step) * step;
  ls.z = std::round(ls.z / step) * step;  // along the light: only moves the box's depth range
  const Vector3 centre = lightRot * ls;
  const Vector3 eye = centre - lightDir * 150.0f;
  return Mat4::Orthographic(range_, range_, 1.0f, 300.0f) * Mat4::View(eye, lightRot);
}

void ShadowPass::Begin(const ShadowPass* from) {
  gl_.DepthMask(GL_TRUE);
  if (from) {
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, from->fbo_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    gl_.BlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl_.Viewport(0, 0, size_, size_);
  if (!from) gl_.Clear(GL_DEPTH_BUFFER_BIT);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Enable(GL_POLYGON_OFFSET_FILL);
  gl_.PolygonOffset(1.5f, 2.0f);
}

void ShadowPass::End() {
  gl_.Disable(GL_POLYGON_OFFSET_FILL);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::gl
