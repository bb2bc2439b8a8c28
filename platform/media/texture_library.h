// Textures by name from assets/textures/ (<name>.png, else <name>.jpg),
// loaded once, within the settings' image limits; the header is checked at
// once, the pixels are decoded on first draw (Texture::Decode). An engine service: TextureLibrary::Of(engine) provides it on
// first use.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/engine/class_db.h"
#include "platform/media/texture.h"

namespace engine {

class Engine;

class TextureLibrary {
 public:
  explicit TextureLibrary(std::filesystem::path folder, ImageLimits limits = {})
      : folder_(std::move(folder)), limits_(limits) {}
  static TextureLibrary& Of(Engine& engine);

  // The named texture, or null with *error when no readable image has that name.
  TextureRef Get(const std::string& name, std::string* error = nullptr);

 private:
  std::filesystem::path folder_;
  ImageLimits limits_;
  std::unordered_map<std::string, TextureRef> cache_;
};

// Scene fields holding a texture name the texture by that name ("house_icon");
// null for JSON null or "". A missing image is a load error.
template <>
struct FieldTraits<TextureRef> {
  static constexpr const char* kName = "texture";
  static void FromJson(TextureRef& v, const FieldSource& s);
};

}  // namespace engine
