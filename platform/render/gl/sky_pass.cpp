#include "platform/render/gl/sky_pass.h"

#include "platform/render/gl/gl_program.h"

namespace engine::gl {

namespace {

constexpr int kCubeSize = 256;  // texels along a cube face's edge (a third of a degree each)

const char* kTriangleVs = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
})";

// One cube face: the texel's direction follows the cube map lookup rules
// (face, then s and t across it); procedural value noise for the clouds.
const char* kBakeFs = R"(#version 330 core
in vec2 vNdc;
uniform int uFace;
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
vec3 FaceRay(int face, vec2 st) {
  if (face == 0) return vec3(1.0, -st.y, -st.x);
  if (face == 1) return vec3(-1.0, -st.y, st.x);
  if (face == 2) return vec3(st.x, 1.0, st.y);
  if (face == 3) return vec3(st.x, -1.0, -st.y);
  if (face == 4) return vec3(st.x, -st.y, 1.0);
  return vec3(-st.x, -st.y, -1.0);
}
void main() {
  vec3 ray = normalize(FaceRay(uFace, vNdc));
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

const char* kDrawFs = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform samplerCube uCube;
out vec4 outColor;
void main() {
  outColor = vec4(texture(uCube, uForward + vNdc.x * uRight + vNdc.y * uUp).rgb, 1.0);
})";

}  // namespace

SkyPass::SkyPass(const Api& gl) : gl_(gl) {
  bakeProgram_ = LinkProgram(gl_, kTriangleVs, kBakeFs);
  drawProgram_ = LinkProgram(gl_, kTriangleVs, kDrawFs);
  uFace_ = gl_.GetUniformLocation(bakeProgram_, "uFace");
  uTop_ = gl_.GetUniformLocation(bakeProgram_, "uTop");
  uBottom_ = gl_.GetUniformLocation(bakeProgram_, "uBottom");
  uSun_ = gl_.GetUniformLocation(bakeProgram_, "uSun");
  uClouds_ = gl_.GetUniformLocation(bakeProgram_, "uClouds");
  uRight_ = gl_.GetUniformLocation(drawProgram_, "uRight");
  uUp_ = gl_.GetUniformLocation(drawProgram_, "uUp");
  uForward_ = gl_.GetUniformLocation(drawProgram_, "uForward");
  uCube_ = gl_.GetUniformLocation(drawProgram_, "uCube");
  gl_.GenVertexArrays(1, &vao_);

  gl_.GenTextures(1, &cube_);
  gl_.BindTexture(GL_TEXTURE_CUBE_MAP, cube_);
  for (int face = 0; face < 6; ++face)
    gl_.TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, kCubeSize, kCubeSize, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
  gl_.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
    gl_.TexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
  gl_.BindTexture(GL_TEXTURE_CUBE_MAP, 0);
  gl_.Enable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
  gl_.GenFramebuffers(1, &fbo_);
}

SkyPass::~SkyPass() {
  gl_.DeleteFramebuffers(1, &fbo_);
  gl_.DeleteTextures(1, &cube_);
  gl_.DeleteVertexArrays(1, &vao_);
  gl_.DeleteProgram(bakeProgram_);
  gl_.DeleteProgram(drawProgram_);
}

void SkyPass::Prepare(const SkyMaterial& sky, const float sun[3]) {
  const std::array<float, 3> s{sun[0], sun[1], sun[2]};
  if (baked_ && sky.top == bakedSky_.top && sky.bottom == bakedSky_.bottom && sky.clouds == bakedSky_.clouds &&
      s == bakedSun_)
    return;
  baked_ = true;
  bakedSky_ = sky;
  bakedSun_ = s;
  gl_.UseProgram(bakeProgram_);
  const float t[4] = {sky.top.r, sky.top.g, sky.top.b, 1}, b[4] = {sky.bottom.r, sky.bottom.g, sky.bottom.b, 1};
  gl_.Uniform4fv(uTop_, 1, t);
  gl_.Uniform4fv(uBottom_, 1, b);
  gl_.Uniform3fv(uSun_, 1, sun);
  gl_.Uniform1f(uClouds_, sky.clouds);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_BLEND);
  gl_.Disable(GL_CULL_FACE);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl_.Viewport(0, 0, kCubeSize, kCubeSize);
  gl_.BindVertexArray(vao_);
  for (int face = 0; face < 6; ++face) {
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, cube_, 0);
    gl_.Uniform1i(uFace_, face);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SkyPass::Draw(const SkyView& view) {
  gl_.UseProgram(drawProgram_);
  gl_.Uniform3fv(uRight_, 1, view.right);
  gl_.Uniform3fv(uUp_, 1, view.up);
  gl_.Uniform3fv(uForward_, 1, view.forward);
  gl_.Uniform1i(uCube_, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_CUBE_MAP, cube_);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.DepthMask(GL_FALSE);
  gl_.BindVertexArray(vao_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  gl_.DepthMask(GL_TRUE);
  gl_.BindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

}  // namespace engine::gl
