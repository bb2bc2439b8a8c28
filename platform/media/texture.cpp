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

namespace {

// The pixels (or with headerOnly the size) of PNG or JPEG bytes into out;
// "" or the error text.
std::string DecodeInto(std::string_view bytes, const ImageLimits& limits, Texture& out, bool headerOnly) {
  // Only the two formats the game ships and downloads are accepted, so a
  // wrong download (an HTML error page, a GIF) is named as such.
  if (bytes.empty()) return "not a PNG or JPEG image: no bytes";
  const bool png = IsPng(bytes);
  if (!png && !IsJpeg(bytes)) return "not a PNG or JPEG image: unrecognised signature";
  const std::string why = headerOnly ? (png ? ReadPngSize(bytes, limits, out) : ReadJpegSize(bytes, limits, out))
                                     : (png ? DecodePng(bytes, limits, out) : DecodeJpeg(bytes, limits, out));
  return why.empty() ? why : std::string("corrupt ") + (png ? "PNG" : "JPEG") + " image: " + why;
}

TextureRef Decoded(std::string bytes, std::string* error, std::string name, const ImageLimits& limits,
                   ImageDecode when) {
  auto tex = std::make_shared<Texture>();
  tex->name = std::move(name);
  tex->limits = limits;
  const bool later = when == ImageDecode::OnFirstUse;
  if (const std::string why = DecodeInto(bytes, limits, *tex, later); !why.empty()) {
    SetError(error, why);
    return nullptr;
  }
  if (later) tex->encoded = std::move(bytes);
  return tex;
}

}  // namespace

std::string Texture::Decode() const {
  if (encoded.empty()) return {};
  const std::string bytes = std::move(encoded);
  encoded.clear();
  Texture out;
  std::string why = DecodeInto(bytes, limits, out, false);
  if (why.empty() && (out.width != width || out.height != height)) why = "its size changed while decoding";
  if (why.empty()) pixels = std::move(out.pixels);
  return why;
}

TextureRef DecodeImage(std::string_view bytes, std::string* error, std::string name, const ImageLimits& limits) {
  auto tex = std::make_shared<Texture>();
  tex->name = std::move(name);
  tex->limits = limits;
  if (const std::string why = DecodeInto(bytes, limits, *tex, false); !why.empty()) {
    SetError(error, why);
    return nullptr;
  }
  return tex;
}

TextureRef LoadImageFile(const std::filesystem::path& file, std::string* error, const ImageLimits& limits,
                         ImageDecode when) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    SetError(error, "cannot read image " + file.string());
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string why;
  TextureRef tex = Decoded(std::move(ss).str(), &why, file.stem().string(), limits, when);
  if (!tex) SetError(error, file.string() + ": " + why);
  return tex;
}

}  // namespace engine
