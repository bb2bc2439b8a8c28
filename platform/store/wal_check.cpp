#include "platform/store/wal_check.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;

std::uint32_t BigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// SQLite's log checksum: pairs of 32-bit words in the byte order the magic
// number names, accumulated from the previous checksum.
struct Checksum {
  std::uint32_t s0 = 0, s1 = 0;
  void Add(const unsigned char* p, std::size_t size, bool bigEndian) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
      std::uint32_t a, b;
      if (bigEndian) {
        a = BigEndian(p + i);
        b = BigEndian(p + i + 4);
      } else {
        std::memcpy(&a, p + i, 4);
        std::memcpy(&b, p + i + 4, 4);
      }
      s0 += a + s1;
      s1 += b + s0;
    }
  }
  bool Matches(const unsigned char* stored) const { return BigEndian(stored) == s0 && BigEndian(stored + 4) == s1; }
};

}  // namespace

std::optional<std::string> FindDamageInLog(const std::filesystem::path& walFile) {
  std::ifstream in(walFile, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() < kHeaderSize) return std::nullopt;
  const unsigned char* header = bytes.data();
  const std::uint32_t magic = BigEndian(header);
  if (magic != 0x377f0682 && magic != 0x377f0683) return "its header is not a log header";
  const bool bigEndian = (magic & 1) != 0;
  const std::uint32_t pageSize = BigEndian(header + 8);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return "its header names no page size";
  Checksum sum;
  sum.Add(header, 24, bigEndian);
  if (!sum.Matches(header + 24)) return "its header checksum is wrong, so none of its commits are read";

  const std::size_t frameSize = kFrameHeaderSize + pageSize;
  const std::size_t frames = (bytes.size() - kHeaderSize) / frameSize;
  std::size_t frame = 0;
  for (; frame < frames; ++frame) {
    const unsigned char* f = header + kHeaderSize + frame * frameSize;
    if (std::memcmp(f + 8, header + 16, 8) != 0) return std::nullopt;  // an older run: the log ends here
    sum.Add(f, 8, bigEndian);
    sum.Add(f + kFrameHeaderSize, pageSize, bigEndian);
    if (!sum.Matches(f + 16)) break;
  }
  if (frame == frames) return std::nullopt;
  // A kill can leave the last frame half written: that is the transaction in
  // flight, never acknowledged. Damage is a break followed by a commit frame
  // that was written whole (its checksum holds from the one stored before it).
  std::size_t later = 0, commits = 0;
  for (std::size_t g = frame + 1; g < frames; ++g) {
    const unsigned char* f = header + kHeaderSize + g * frameSize;
    if (std::memcmp(f + 8, header + 16, 8) != 0) break;
    ++later;
    const unsigned char* previous = f - frameSize;
    Checksum local{BigEndian(previous + 16), BigEndian(previous + 20)};
    local.Add(f, 8, bigEndian);
    local.Add(f + kFrameHeaderSize, pageSize, bigEndian);
    if (local.Matches(f + 16) && BigEndian(f + 4) != 0) ++commits;
  }
  if (commits == 0) return std::nullopt;
  return "frame " + std::to_string(frame + 1) + " is damaged: " + std::to_string(later) + " frames after it (" +
         std::to_string(commits) + " commits) are not read, so the values they wrote roll back";
}

}  // namespace engine
