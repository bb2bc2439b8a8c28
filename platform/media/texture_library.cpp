#include "platform/media/asset_field.h"
#include "platform/media/texture_library.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_loader.h"

namespace engine {

TextureLibrary& TextureLibrary::Of(Engine& engine) {
  if (auto* lib = engine.Service<TextureLibrary>()) return *lib;
  return *engine.Provide(
      std::make_unique<TextureLibrary>(engine.assetsPath() / "textures", ImageLimitsFrom(engine.settings())));
}

TextureRef TextureLibrary::Get(const std::string& name, std::string* error) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  std::filesystem::path file = folder_ / (name + ".png");
  if (!std::filesystem::exists(file)) file = folder_ / (name + ".jpg");
  TextureRef tex = LoadImageFile(file, error, limits_, ImageDecode::OnFirstUse);
  if (tex) cache_[name] = tex;
  return tex;
}

void FieldTraits<TextureRef>::FromJson(TextureRef& v, const FieldSource& s) {
  NamedAssetFromJson(v, s, "texture", [&](const std::string& name, std::string* error) {
    return TextureLibrary::Of(s.context().engine()).Get(name, error);
  });
}

}  // namespace engine
