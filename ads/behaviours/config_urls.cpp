#include "ads/behaviours/config_urls.h"

#include "ads/config/config_defaults.h"

namespace game {

namespace {

std::string EncodedPath(const std::filesystem::path& path) {
  const std::string text = std::filesystem::absolute(path).lexically_normal().generic_string();
  std::string out;
  out.reserve(text.size());
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (c == ' ' || c == '%' || c == '#' || c == '?' || c < 0x20 || c == 0x7f) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  // A folder path keeps no trailing slash, so "{streamingAssets}/x" has one.
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

}  // namespace

std::string FileUrl(const std::filesystem::path& path) { return "file://" + EncodedPath(path); }

std::string ExpandStreamingAssets(const std::string& url, const std::filesystem::path& streamingAssets) {
  const std::string placeholder(kStreamingAssetsPlaceholder);
  size_t at = url.find(placeholder);
  if (at == std::string::npos) return url;
  const std::string folder = EncodedPath(streamingAssets);
  std::string out = url;
  while (at != std::string::npos) {
    out.replace(at, placeholder.size(), folder);
    at = out.find(placeholder, at + folder.size());
  }
  return out;
}

}  // namespace game
