// Decoded images: RGBA8 pixels, top row first. Textures are shared,
// immutable values; a RawImage or a renderer holds a TextureRef.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/image_limits.h"

namespace engine {

struct Texture {
  std::string name;  // file stem or a caller's label; may be empty
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes, RGBA, rows top to bottom
};

using TextureRef = std::shared_ptr<const Texture>;

// Decodes PNG or JPEG bytes. On failure returns null and sets *error (when
// given) to a text naming what was wrong, e.g. "not a PNG or JPEG image",
// "corrupt JPEG image: 4592 x 65040 pixels is over the limit of 4096 x 4096".
// Images from outside pass ImageLimitsFrom(engine.settings()).
TextureRef DecodeImage(std::string_view bytes, std::string* error = nullptr, std::string name = {},
                       const ImageLimits& limits = {});
// Reads and decodes an image file; null with *error on a missing or bad file.
TextureRef LoadImageFile(const std::filesystem::path& file, std::string* error = nullptr,
                         const ImageLimits& limits = {});

}  // namespace engine
