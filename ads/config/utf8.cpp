#include "ads/config/utf8.h"

#include <cstdint>
#include <cstring>

namespace game {
namespace {

constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD

// The length of the well-formed sequence at p (p < end, *p >= 0x80), or 0
// when it is ill-formed; then illFormed is the length of its maximal
// ill-formed subpart (at least 1).
size_t SequenceAt(const unsigned char* p, const unsigned char* end, size_t& illFormed) {
  const unsigned char lead = *p;
  size_t length;
  unsigned char low = 0x80;  // allowed range of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    illFormed = 1;
    return 0;
  }
  const size_t available = static_cast<size_t>(end - p);
  size_t good = 1;
  if (good < available && p[1] >= low && p[1] <= high) {
    ++good;
    while (good < length && good < available && (p[good] & 0xC0) == 0x80) ++good;
  }
  if (good == length) return length;
  illFormed = good;
  return 0;
}

// Skips ASCII eight bytes at a time; configuration files are mostly ASCII.
const unsigned char* SkipAscii(const unsigned char* p, const unsigned char* end) {
  while (end - p >= 8) {
    uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    if ((chunk & 0x8080808080808080ULL) != 0) break;
    p += 8;
  }
  while (p < end && *p < 0x80) ++p;
  return p;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while ((p = SkipAscii(p, end)) < end) {
    size_t illFormed = 0;
    const size_t length = SequenceAt(p, end, illFormed);
    if (length == 0) return false;
    p += length;
  }
  return true;
}

std::string ReplaceInvalidUtf8(std::string_view text) {
  const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* p = begin;
  const auto* end = p + text.size();
  std::string out;
  out.reserve(text.size());
  const auto* copied = p;  // start of the well-formed run not yet copied
  while ((p = SkipAscii(p, end)) < end) {
    size_t illFormed = 0;
    const size_t length = SequenceAt(p, end, illFormed);
    if (length != 0) {
      p += length;
      continue;
    }
    out.append(text.substr(static_cast<size_t>(copied - begin), static_cast<size_t>(p - copied)));
    out.append(kReplacement);
    p += illFormed;
    copied = p;
  }
  out.append(text.substr(static_cast<size_t>(copied - begin)));
  return out;
}

}  // namespace game
