// The sun's shadow map: a depth texture over a square around the point the
// camera looks at, seen along the light. The square moves in steps of
// kStepTexels whole texels, so the shadows do not crawl as the camera moves
// and a map of still scenery stays valid between steps. Internal to
// platform/render.
#pragma once

#include "platform/engine/math.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/matrix.h"

namespace engine::gl {

class ShadowPass {
 public:
  // `range` is the half-size in metres of the shadowed square. ok() is
  // false when the driver cannot render to a depth texture.
  ShadowPass(const Api& gl, int size, float range);
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  bool ok() const { return fbo_ != 0; }
  GLuint texture() const { return texture_; }
  // World to the light's clip space for a camera at `camPos` turned by `camRot`.
  Mat4 LightViewProj(Vector3 camPos, Quaternion camRot, Quaternion lightRot, Vector3 lightDir) const;
  // Binds the map, with depth writes and polygon offset on, and clears it
  // (else starts from a copy of `from`, a map of the same size); End goes
  // back to the window's framebuffer.
  void Begin(const ShadowPass* from = nullptr);
  void End();

  static constexpr int kStepTexels = 64;

 private:
  const Api& gl_;
  int size_;
  float range_;
  GLuint fbo_ = 0, texture_ = 0;
};

}  // namespace engine::gl
