#include "platform/render/data/sky.h"

#include "platform/engine/engine.h"

namespace engine {

void FieldTraits<SkyMaterial>::FromJson(SkyMaterial& v, const FieldSource& s) {
  if (s.IsArray()) {
    v = SkyMaterial::Flat(s.AsColor());
    return;
  }
  if (!s.IsObject()) s.Fail("expected a colour or {\"top\": ..., \"bottom\": ...}");
  SkyMaterial m;
  if (s.Has("name")) m.name = s["name"].AsString();
  if (s.Has("color")) m.top = m.bottom = s["color"].AsColor();
  if (s.Has("top")) m.top = s["top"].AsColor();
  if (s.Has("bottom")) m.bottom = s["bottom"].AsColor();
  if (s.Has("clouds")) m.clouds = s["clouds"].AsFloat();
  if (s.Has("fogDistance")) m.fogDistance = s["fogDistance"].AsFloat();
  for (const auto& key : s.Keys())
    if (key != "name" && key != "color" && key != "top" && key != "bottom" && key != "clouds" && key != "fogDistance")
      s.Fail("unknown sky key '" + key + "'");
  v = std::move(m);
}

Skybox* FindSky(const Engine& engine) {
  Skybox* anywhere = nullptr;
  for (Skybox* sky : engine.FindObjectsOfType<Skybox>()) {
    if (!sky->enabled()) continue;
    if (sky->gameObject().scene() == engine.activeScene()) return sky;
    if (!anywhere) anywhere = sky;
  }
  return anywhere;
}

void SetSky(Engine& engine, const SkyMaterial& material) {
  Skybox* sky = FindSky(engine);
  if (!sky) sky = engine.CreateGameObject("RenderSettings")->AddComponent<Skybox>();
  sky->material = material;
}

}  // namespace engine
