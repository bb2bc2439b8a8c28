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
  // width * height * 4 bytes, RGBA, rows top to bottom. Empty while the
  // decoding of an image read with ImageDecode::OnFirstUse waits (Decode).
  mutable std::vector<uint8_t> pixels;
  // The encoded bytes while decoding waits, and the limits to decode within.
  mutable std::string encoded{};
  ImageLimits limits{};

  // Decodes waiting pixels now (the renderer calls it before the first
  // upload). "" when the pixels are there; else why not, once: the bytes are
  // dropped and the texture has no pixels.
  std::string Decode() const;
};

// When an image file's pixels are decoded: at once, or on first use (the
// header is still read and checked at once). A headless run never draws,
// so the texture library defers.
enum class ImageDecode { Now, OnFirstUse };

using TextureRef = std::shared_ptr<const Texture>;

// Decodes PNG or JPEG bytes. On failure returns null and sets *error (when
// given) to a text naming what was wrong, e.g. "not a PNG or JPEG image",
// "corrupt JPEG image: 4592 x 65040 pixels is over the limit of 4096 x 4096".
// Images from outside pass ImageLimitsFrom(engine.settings()).
TextureRef DecodeImage(std::string_view bytes, std::string* error = nullptr, std::string name = {},
                       const ImageLimits& limits = {});
// Reads and decodes an image file; null with *error on a missing or bad file.
TextureRef LoadImageFile(const std::filesystem::path& file, std::string* error = nullptr,
                         const ImageLimits& limits = {}, ImageDecode when = ImageDecode::Now);

}  // namespace engine
