#include "platform/media/texture.h"

#include <stb/stb_image.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

bool IsPng(std::string_view b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }
bool IsJpeg(std::string_view b) { return b.size() >= 3 && std::memcmp(b.data(), "\xff\xd8\xff", 3) == 0; }

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

TextureRef DecodeImage(std::string_view bytes, std::string* error, std::string name) {
  // Only the two formats the game ships and downloads are accepted; stb
  // would also take BMP, GIF and others, which would hide a wrong download.
  if (bytes.empty()) {
    SetError(error, "not a PNG or JPEG image: no bytes");
    return nullptr;
  }
  if (!IsPng(bytes) && !IsJpeg(bytes)) {
    SetError(error, "not a PNG or JPEG image: unrecognised signature");
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                        &w, &h, &channels, 4);
  if (!data) {
    SetError(error, std::string("corrupt ") + (IsPng(bytes) ? "PNG" : "JPEG") + " image: " + stbi_failure_reason());
    return nullptr;
  }
  auto tex = std::make_shared<Texture>();
  tex->name = std::move(name);
  tex->width = w;
  tex->height = h;
  tex->pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return tex;
}

TextureRef LoadImageFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    SetError(error, "cannot read image " + file.string());
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string why;
  TextureRef tex = DecodeImage(ss.str(), &why, file.stem().string());
  if (!tex) SetError(error, file.string() + ": " + why);
  return tex;
}

}  // namespace engine
