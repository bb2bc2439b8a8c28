// GL textures for engine textures: by name (assets/textures) and for
// run-time textures (raw images), uploaded once. Internal to platform/render.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/media/texture.h"
#include "platform/render/gl/gl_api.h"

namespace engine {
class Engine;
class Logger;
}

namespace engine::gl {

// How a texture is sampled: the world's textures blend two mip levels
// (trilinear, for ground seen at a slant); widgets, drawn near their own size
// and facing the viewer, read the nearest mip level (a third of the cost per
// pixel in Mesa's software rasteriser).
enum class TextureUse { World, Widget };

class Textures {
 public:
  // log (may be null) hears of images whose pixels cannot be decoded.
  explicit Textures(const Api& gl, Logger* log = nullptr) : gl_(gl), log_(log) {}
  ~Textures();
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  // 0 when the texture is null or cannot be loaded or decoded (logged once).
  // The use is fixed when the texture is first uploaded.
  GLuint ForName(Engine& engine, const std::string& name, TextureUse use = TextureUse::World);
  GLuint For(const TextureRef& texture, TextureUse use = TextureUse::World);
  // Drops uploads whose engine texture is gone; call once a frame.
  void Collect();
  // Moves on whenever a GL texture is made or deleted (an id may then name
  // other pixels than before).
  std::uint64_t generation() const { return generation_; }

 private:
  GLuint Upload(const Texture& t, TextureUse use);
  struct Entry {
    std::weak_ptr<const Texture> source;
    GLuint id;
  };
  const Api& gl_;
  Logger* log_;
  std::unordered_map<const Texture*, Entry> uploads_;
  std::unordered_map<std::string, TextureRef> byName_;  // null entries: names that failed
  std::uint64_t generation_ = 0;
};

}  // namespace engine::gl
