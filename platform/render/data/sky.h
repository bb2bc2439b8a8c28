// The sky: a material (a flat colour or a top-to-horizon gradient) held by a
// Skybox component in the scene. Level code swaps skies with SetSky.
#pragma once

#include <string>

#include "platform/engine/class_db.h"

namespace engine {

// A sky material. In scene data: a colour ([r, g, b]) for a flat sky, or
// {"name": "Dusk", "top": [r, g, b], "bottom": [r, g, b]} for a gradient
// ("color" may stand for both ends), with optional "clouds" (0 clear .. 1
// overcast) and "fogDistance" (metres at which the world is mostly fog, 0 for none).
struct SkyMaterial {
  std::string name;
  Color top{0.36f, 0.58f, 0.86f, 1};     // straight up
  Color bottom{0.78f, 0.87f, 0.95f, 1};  // at the horizon and below
  float clouds = 0.35f;
  float fogDistance = 420;

  static SkyMaterial Flat(Color c, std::string name = {}) { return {std::move(name), c, c}; }
  bool operator==(const SkyMaterial&) const = default;
};

template <>
struct FieldTraits<SkyMaterial> {
  static constexpr const char* kName = "SkyMaterial";
  static void FromJson(SkyMaterial& v, const FieldSource& s);
};

class Skybox : public Behaviour {
 public:
  SkyMaterial material;

  void SetColor(Color c) { material = SkyMaterial::Flat(c, material.name); }
  void SetGradient(Color top, Color bottom) {
    material.top = top;
    material.bottom = bottom;
  }

  static void Bind(ClassBuilder<Skybox>& c) {
    c.field("material", &Skybox::material, "the sky drawn behind the scene");
  }
};

// The sky of the active scene: its first enabled Skybox, else the first
// enabled one anywhere; null when none.
Skybox* FindSky(const Engine& engine);
// Makes `material` the sky, adding a "RenderSettings" object with a Skybox
// to the active scene when there is none yet.
void SetSky(Engine& engine, const SkyMaterial& material);

}  // namespace engine
