#include "platform/render/gl/gl_textures.h"

#include "platform/engine/engine.h"
#include "platform/media/texture_library.h"

namespace engine::gl {

Textures::~Textures() {
  for (auto& [key, e] : uploads_) gl_.DeleteTextures(1, &e.id);
}

GLuint Textures::ForName(Engine& engine, const std::string& name, TextureUse use) {
  auto it = byName_.find(name);
  if (it == byName_.end()) {
    std::string error;
    TextureRef t = TextureLibrary::Of(engine).Get(name, &error);
    if (!t) engine.log().LogError("texture '" + name + "': " + error);
    it = byName_.emplace(name, t).first;
  }
  return For(it->second, use);
}

GLuint Textures::For(const TextureRef& texture, TextureUse use) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return 0;
  auto it = uploads_.find(texture.get());
  if (it != uploads_.end()) {
    if (!it->second.source.expired()) return it->second.id;
    if (it->second.id) gl_.DeleteTextures(1, &it->second.id);  // same address, new texture
    uploads_.erase(it);
    ++generation_;
  }
  const GLuint id = Upload(*texture, use);
  uploads_[texture.get()] = {texture, id};
  return id;
}

void Textures::Collect() {
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->second.source.expired()) {
      if (it->second.id) gl_.DeleteTextures(1, &it->second.id);
      it = uploads_.erase(it);
      ++generation_;
    } else {
      ++it;
    }
  }
}

GLuint Textures::Upload(const Texture& t, TextureUse use) {
  if (const std::string why = t.Decode(); !why.empty()) {
    if (log_) log_->LogError("texture '" + t.name + "': " + why);
    return 0;  // remembered: not decoded again
  }
  GLuint id = 0;
  gl_.GenTextures(1, &id);
  ++generation_;
  gl_.BindTexture(GL_TEXTURE_2D, id);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
  gl_.GenerateMipmap(GL_TEXTURE_2D);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    use == TextureUse::Widget ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

}  // namespace engine::gl
