#include "platform/render/gl/gl_models.h"

#include "platform/engine/engine.h"
#include "platform/media/image_limits.h"
#include "platform/render/model/gltf_loader.h"

namespace engine::gl {

Models::~Models() {
  for (auto& [name, m] : models_)
    for (GpuMesh& mesh : m.meshes) DeleteMesh(gl_, mesh);
}

Models::Loaded& Models::Load(Engine& engine, const std::string& model) {
  auto it = models_.find(model);
  if (it != models_.end()) return it->second;
  Loaded& loaded = models_[model];
  ModelLoad load = LoadGltfFile(engine.assetsPath() / "models" / (model + ".gltf"), ImageLimitsFrom(engine.settings()));
  if (!load.model) {
    engine.log().LogError(load.error);
    return loaded;
  }
  loaded.ok = true;
  loaded.data = std::move(*load.model);
  for (const ModelPrimitive& p : loaded.data.primitives) {
    loaded.meshes.push_back(UploadMesh(gl_, p.mesh));
    loaded.textures.push_back(p.image >= 0 ? textures_.For(loaded.data.images[static_cast<size_t>(p.image)]) : 0);
    loaded.colors.push_back(p.baseColor);
    loaded.doubleSided.push_back(p.doubleSided);
  }
  return loaded;
}

const std::vector<ModelDrawPart>& Models::Parts(Engine& engine, const std::string& model, const std::string& node) {
  auto key = std::make_pair(model, node);
  auto it = parts_.find(key);
  if (it != parts_.end()) return it->second;
  std::vector<ModelDrawPart>& parts = parts_[key];
  Loaded& loaded = Load(engine, model);
  if (!loaded.ok) return parts;
  for (const ModelPart& p : FlattenModel(loaded.data, node)) {
    const auto i = static_cast<size_t>(p.primitive);
    parts.push_back({&loaded.meshes[i], loaded.textures[i], loaded.colors[i], loaded.doubleSided[i], p.transform});
  }
  if (parts.empty()) engine.log().LogError("model '" + model + "' has no node '" + node + "' to draw");
  return parts;
}

}  // namespace engine::gl
