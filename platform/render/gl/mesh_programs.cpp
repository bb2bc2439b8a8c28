#include "platform/render/gl/mesh_programs.h"

#include <string>

#include "platform/render/gl/gl_program.h"

namespace engine::gl {

namespace {

// Per-vertex position, normal and uv; per instance a model matrix, a colour
// and a texture tiling (see gl_mesh.h). Every program computes gl_Position
// with the same invariant expression, so the colour pass meets the depth
// pre-pass's depths exactly.
const char* kInputs = R"(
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
invariant gl_Position;
)";

const char* kLitVs = R"(
uniform mat4 uLightViewProj;
out vec3 vNormal;
flat out vec4 vColor;
#if TEXTURED
out vec2 vUv;
#endif
#if FOG
out vec3 vWorld;
#endif
#if SHADOWS
out vec4 vLight;
#endif
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  gl_Position = uViewProj * world;
  vNormal = mat3(model) * aNormal;
  vColor = iColor;
#if TEXTURED
  vUv = iTile.x > 0.0 ? aUv * iTile.xy : aUv;
#endif
#if FOG
  vWorld = world.xyz;
#endif
#if SHADOWS
  vLight = uLightViewProj * world;
#endif
})";

const char* kLitFs = R"(
in vec3 vNormal;
flat in vec4 vColor;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#if FOG
in vec3 vWorld;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform float uFogDistance;
#endif
#if SHADOWS
in vec4 vLight;
uniform sampler2DShadow uShadowMap;
#endif
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 outColor;
float Lit(vec3 n) {
#if SHADOWS
  // The light's projection is orthographic (w = 1). Outside the map the
  // border (depth 1) and a reference clamped to 1 leave the fragment lit.
  vec3 p = vLight.xyz * 0.5 + 0.5;
  float bias = 0.0015 + 0.003 * (1.0 - abs(dot(n, uLightDir)));
  // one linear-filtered compare: the driver blends the four nearest texels
  return texture(uShadowMap, vec3(p.xy, min(p.z - bias, 1.0)));
#else
  return 1.0;
#endif
}
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vec4 base = vColor;
#if TEXTURED
  base *= texture(uTex, vUv);
#endif
  float light = diffuse > 0.0 ? diffuse * Lit(n) : 0.0;
  // a soft sky term from above keeps shaded sides from going flat
  vec3 ambient = uAmbient * (0.75 + 0.25 * n.y);
  vec3 c = base.rgb * (ambient + uLightColor * light);
#if FOG
  vec3 toCamera = vWorld - uCamPos;
  float d2 = dot(toCamera, toCamera) / (uFogDistance * uFogDistance);
  c = mix(c, uFogColor, clamp(1.0 - exp(-d2 * 2.3), 0.0, 1.0));
#endif
  outColor = vec4(c, base.a);
})";

const char* kDepthVs = R"(
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  gl_Position = uViewProj * world;
})";

const char* kDepthFs = R"(#version 330 core
void main() {}
)";

std::string Header(MeshFeatures f) {
  return std::string("#version 330 core\n#define TEXTURED ") + (f.textured ? "1" : "0") + "\n#define SHADOWS " +
         (f.shadows ? "1" : "0") + "\n#define FOG " + (f.fog ? "1" : "0") + "\n";
}

size_t Index(MeshFeatures f) { return (f.textured ? 1u : 0u) | (f.shadows ? 2u : 0u) | (f.fog ? 4u : 0u); }

}  // namespace

MeshPrograms::MeshPrograms(const Api& gl) : gl_(gl) {
  depth_.id = LinkProgram(gl_, std::string("#version 330 core\n") + kInputs + kDepthVs, kDepthFs);
  depth_.viewProj = gl_.GetUniformLocation(depth_.id, "uViewProj");
}

MeshPrograms::~MeshPrograms() {
  for (const LitProgram& p : lit_)
    if (p.id) gl_.DeleteProgram(p.id);
  gl_.DeleteProgram(depth_.id);
}

const LitProgram& MeshPrograms::Lit(MeshFeatures features) {
  LitProgram& p = lit_[Index(features)];
  if (p.id) return p;
  const std::string header = Header(features);
  const GLuint id = LinkProgram(gl_, header + kInputs + kLitVs, header + kLitFs);
  p.id = id;
  p.viewProj = gl_.GetUniformLocation(id, "uViewProj");
  p.lightViewProj = gl_.GetUniformLocation(id, "uLightViewProj");
  p.lightDir = gl_.GetUniformLocation(id, "uLightDir");
  p.lightColor = gl_.GetUniformLocation(id, "uLightColor");
  p.ambient = gl_.GetUniformLocation(id, "uAmbient");
  p.camPos = gl_.GetUniformLocation(id, "uCamPos");
  p.fogColor = gl_.GetUniformLocation(id, "uFogColor");
  p.fogDistance = gl_.GetUniformLocation(id, "uFogDistance");
  p.tex = gl_.GetUniformLocation(id, "uTex");
  p.shadowMap = gl_.GetUniformLocation(id, "uShadowMap");
  return p;
}

}  // namespace engine::gl
