#include <png.h>

#include <cstring>

#include "platform/media/image_decoders.h"

namespace engine {

std::string ReadPngSize(std::string_view bytes, const ImageLimits& limits, Texture& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return image.message;
  png_image_free(&image);
  if (auto err = CheckImageSize(image.width, image.height, limits); !err.empty()) return err;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return {};
}

std::string DecodePng(std::string_view bytes, const ImageLimits& limits, Texture& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return image.message;
  // From here on the image holds libpng state that png_image_free releases.
  if (auto err = CheckImageSize(image.width, image.height, limits); !err.empty()) {
    png_image_free(&image);
    return err;
  }
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    out.pixels = {};
    return image.message;  // finish_read frees the state on failure too
  }
  return {};
}

}  // namespace engine
