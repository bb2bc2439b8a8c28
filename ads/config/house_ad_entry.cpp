#include "ads/config/house_ad_entry.h"

namespace game {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> Get_package(std::string_view entry, std::string_view endkey) {
  const size_t slash = entry.rfind('/');
  if (slash == std::string_view::npos || endkey.empty()) return std::nullopt;
  const std::string_view last = entry.substr(slash + 1);
  const size_t end = last.rfind(endkey);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(last.substr(0, end));
}

std::optional<std::string> Get_link(std::string_view entry) {
  const size_t slash = entry.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;
  if (entry.ends_with("dl=1")) return std::string(entry);
  return std::string(entry.substr(0, slash));
}

bool IsValidPackageId(std::string_view package) {
  if (package.empty() || package.size() > kMaxPackageIdLength) return false;
  bool segmentStart = true;
  for (const char c : package) {
    if (c == '.') {
      if (segmentStart) return false;  // empty segment
      segmentStart = true;
    } else if (segmentStart) {
      if (!IsAsciiLetter(c)) return false;
      segmentStart = false;
    } else if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') {
      return false;
    }
  }
  return !segmentStart;  // no trailing dot
}

}  // namespace game
