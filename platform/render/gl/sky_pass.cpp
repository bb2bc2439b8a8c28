#include "platform/render/gl/sky_pass.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/data/sky.h"
#include "platform/render/gl/gl_program.h"

namespace engine::gl {

namespace {

constexpr int kLattice = 256;  // noise cells before the clouds repeat

const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
})";

// Value noise: the lattice texture holds one random value per cell, and a
// bilinear fetch at the smoothstepped cell position blends the four corners.
const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec4 uTop;
uniform vec4 uBottom;
uniform vec3 uSun;
uniform float uClouds;
uniform sampler2D uLattice;
out vec4 outColor;
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return texture(uLattice, (i + f + 0.5) * (1.0 / 256.0)).r;
}
void main() {
  vec3 ray = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
  float t = smoothstep(0.0, 0.55, ray.y);
  vec3 below = uBottom.rgb * 0.8;
  vec3 c = ray.y >= 0.0 ? mix(uBottom.rgb, uTop.rgb, t) : mix(uBottom.rgb, below, smoothstep(0.0, -0.3, ray.y));
  float sun = max(dot(ray, -uSun), 0.0);
  c += vec3(1.0, 0.9, 0.7) * (pow(sun, 600.0) * 1.5 + pow(sun, 12.0) * 0.18);
  vec2 uv = ray.xz / (max(ray.y, 0.0) + 0.15) * 1.6;
  float n = Noise(uv) * 0.55 + Noise(uv * 2.3) * 0.3 + Noise(uv * 5.1) * 0.15;
  float cover = smoothstep(1.0 - uClouds, 1.0 - uClouds + 0.35, n) * smoothstep(0.01, 0.2, ray.y);
  c = mix(c, mix(uBottom.rgb, vec3(1.0), 0.7), cover * (uClouds > 0.0 ? 0.8 : 0.0));
  outColor = vec4(c, 1.0);
})";

// One random byte per lattice cell.
std::vector<uint8_t> LatticeValues() {
  std::vector<uint8_t> v(static_cast<size_t>(kLattice) * kLattice);
  for (int y = 0; y < kLattice; ++y)
    for (int x = 0; x < kLattice; ++x) {
      const double h = std::sin(x * 127.1 + y * 311.7) * 43758.5453;
      v[static_cast<size_t>(y) * kLattice + x] = static_cast<uint8_t>((h - std::floor(h)) * 255.0 + 0.5);
    }
  return v;
}

}  // namespace

SkyPass::SkyPass(const Api& gl) : gl_(gl) {
  program_ = LinkProgram(gl_, kSkyVs, kSkyFs);
  uRight_ = gl_.GetUniformLocation(program_, "uRight");
  uUp_ = gl_.GetUniformLocation(program_, "uUp");
  uForward_ = gl_.GetUniformLocation(program_, "uForward");
  uTop_ = gl_.GetUniformLocation(program_, "uTop");
  uBottom_ = gl_.GetUniformLocation(program_, "uBottom");
  uSun_ = gl_.GetUniformLocation(program_, "uSun");
  uClouds_ = gl_.GetUniformLocation(program_, "uClouds");
  uLattice_ = gl_.GetUniformLocation(program_, "uLattice");
  gl_.GenVertexArrays(1, &vao_);

  const std::vector<uint8_t> values = LatticeValues();
  gl_.GenTextures(1, &lattice_);
  gl_.BindTexture(GL_TEXTURE_2D, lattice_);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kLattice, kLattice, 0, GL_RED, GL_UNSIGNED_BYTE, values.data());
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
}

SkyPass::~SkyPass() {
  gl_.DeleteTextures(1, &lattice_);
  gl_.DeleteVertexArrays(1, &vao_);
  gl_.DeleteProgram(program_);
}

void SkyPass::Draw(const SkyView& view, const SkyMaterial& sky) {
  gl_.UseProgram(program_);
  gl_.Uniform3fv(uRight_, 1, view.right);
  gl_.Uniform3fv(uUp_, 1, view.up);
  gl_.Uniform3fv(uForward_, 1, view.forward);
  const float t[4] = {sky.top.r, sky.top.g, sky.top.b, 1}, b[4] = {sky.bottom.r, sky.bottom.g, sky.bottom.b, 1};
  gl_.Uniform4fv(uTop_, 1, t);
  gl_.Uniform4fv(uBottom_, 1, b);
  gl_.Uniform3fv(uSun_, 1, view.sun);
  gl_.Uniform1f(uClouds_, sky.clouds);
  gl_.Uniform1i(uLattice_, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, lattice_);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.DepthMask(GL_FALSE);
  gl_.BindVertexArray(vao_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  gl_.DepthMask(GL_TRUE);
}

}  // namespace engine::gl
