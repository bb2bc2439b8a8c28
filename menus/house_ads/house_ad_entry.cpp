#include "menus/house_ads/house_ad_entry.h"

namespace game::houseads {

std::optional<std::string> LinkOf(std::string_view entry) {
  const size_t slash = entry.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;
  if (entry.ends_with("dl=1")) return std::string(entry);
  return std::string(entry.substr(0, slash));
}

std::optional<std::string> PackageOf(std::string_view entry, std::string_view endkey) {
  if (endkey.empty()) return std::nullopt;
  const size_t slash = entry.rfind('/');
  if (slash == std::string_view::npos || entry.find(endkey) == std::string_view::npos) return std::nullopt;
  const std::string_view last = entry.substr(slash + 1);
  const size_t cut = last.rfind(endkey);
  if (cut == std::string_view::npos) return std::nullopt;
  return std::string(last.substr(0, cut));
}

bool IsStorePackage(std::string_view package) {
  if (package.empty() || package.size() > 255) return false;
  bool segmentStart = true;
  for (const char c : package) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (c == '.') {
      if (segmentStart) return false;  // empty segment
      segmentStart = true;
      continue;
    }
    if (segmentStart ? !letter : !(letter || digit || c == '_')) return false;
    segmentStart = false;
  }
  return !segmentStart;
}

std::string StorePageUrl(std::string_view package) { return "market://details?id=" + std::string(package); }

}  // namespace game::houseads
