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

bool IsStreamingAssetsLink(std::string_view url) {
  const std::string prefix = "file://" + std::string(kStreamingAssetsPlaceholder) + "/";
  if (!url.starts_with(prefix)) return false;
  std::string_view path = url.substr(prefix.size());
  path = path.substr(0, path.find('?'));
  if (path.empty() || path.find(kStreamingAssetsPlaceholder) != std::string_view::npos) return false;
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    // Plain names only: a file URL's path is percent-decoded when read, so
    // "%2e%2e" would climb out of the folder like "..".
    for (const char c : segment) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                         c == '_' || c == '-';
      if (!plain) return false;
    }
    start = end + 1;
  }
  return true;
}

}  // namespace game
