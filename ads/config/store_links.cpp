#include "ads/config/store_links.h"

namespace game {

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  return out;
}

std::string StoreDetailsUrl(std::string_view packageId) { return "market://details?id=" + PercentEncode(packageId); }

std::string StoreSearchUrl(std::string_view accountName) {
  return "market://search?q=pub:" + PercentEncode(accountName);
}

}  // namespace game
