// The PNG (libpng) and JPEG (libjpeg-turbo) decoders behind DecodeImage.
// Each reads the header, refuses an image over the limits, and decodes
// straight into the texture's pixels. They return an error text, or empty.
#pragma once

#include <string>
#include <string_view>

#include "platform/media/image_limits.h"
#include "platform/media/texture.h"

namespace engine {

std::string DecodePng(std::string_view bytes, const ImageLimits& limits, Texture& out);
std::string DecodeJpeg(std::string_view bytes, const ImageLimits& limits, Texture& out);
// The header only: out's width and height, within the limits.
std::string ReadPngSize(std::string_view bytes, const ImageLimits& limits, Texture& out);
std::string ReadJpegSize(std::string_view bytes, const ImageLimits& limits, Texture& out);

// "" when width x height fits the limits, else the error text.
std::string CheckImageSize(long long width, long long height, const ImageLimits& limits);

}  // namespace engine
