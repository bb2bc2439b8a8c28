#include "platform/media/texture.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/engine/settings.h"
#include "platform/media/image_decoders.h"

namespace engine {

namespace {

bool IsPng(std::string_view b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }
bool IsJpeg(std::string_view b) { return b.size() >= 3 && std::memcmp(b.data(), "\xff\xd8\xff", 3) == 0; }

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

ImageLimits ImageLimitsFrom(const Settings& settings) {
  const ImageLimits defaults;
  return {settings.GetInt("media.maxImageWidth", defaults.maxWidth),
          settings.GetInt("media.maxImageHeight", defaults.maxHeight)};
}

std::string CheckImageSize(long long width, long long height, const ImageLimits& limits) {
  if (width <= 0 || height <= 0) return "no pixels (" + std::to_string(width) + " x " + std::to_string(height) + ")";
  if (width > limits.maxWidth || height > limits.maxHeight)
    return std::to_string(width) + " x " + std::to_string(height) + " pixels is over the limit of " +
           std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight);
  return {};
}

TextureRef DecodeImage(std::string_view bytes, std::string* error, std::string name, const ImageLimits& limits) {
  // Only the two formats the game ships and downloads are accepted, so a
  // wrong download (an HTML error page, a GIF) is named as such.
  if (bytes.empty()) {
    SetError(error, "not a PNG or JPEG image: no bytes");
    return nullptr;
  }
  const bool png = IsPng(bytes);
  if (!png && !IsJpeg(bytes)) {
    SetError(error, "not a PNG or JPEG image: unrecognised signature");
    return nullptr;
  }
  auto tex = std::make_shared<Texture>();
  tex->name = std::move(name);
  const std::string why = png ? DecodePng(bytes, limits, *tex) : DecodeJpeg(bytes, limits, *tex);
  if (!why.empty()) {
    SetError(error, std::string("corrupt ") + (png ? "PNG" : "JPEG") + " image: " + why);
    return nullptr;
  }
  return tex;
}

TextureRef LoadImageFile(const std::filesystem::path& file, std::string* error, const ImageLimits& limits) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    SetError(error, "cannot read image " + file.string());
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string why;
  TextureRef tex = DecodeImage(ss.str(), &why, file.stem().string(), limits);
  if (!tex) SetError(error, file.string() + ": " + why);
  return tex;
}

}  // namespace engine
