#include "platform/media/audio_clip.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

uint32_t U32(const std::string& b, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const std::string& b, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

AudioClipRef Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return nullptr;
}

}  // namespace

AudioClipRef DecodeWav(std::string bytes, std::string name, std::string* error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(error, "not a WAV file (no RIFF/WAVE header)");
  int format = 0, channels = 0, rate = 0, bits = 0;
  bool haveFormat = false;
  uint64_t dataBytes = 0;
  bool haveData = false;
  // Chunks are padded to an even size.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = U32(bytes, at + 4);
    const size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > bytes.size()) return Fail(error, "WAV format chunk is truncated");
      format = U16(bytes, body);
      channels = U16(bytes, body + 2);
      rate = static_cast<int>(U32(bytes, body + 4));
      bits = U16(bytes, body + 14);
      if (format == 0xFFFE && size >= 26 && body + 26 <= bytes.size()) format = U16(bytes, body + 24);  // extensible
      haveFormat = true;
    } else if (id == "data") {
      // A streamed file may leave the size unset; take what is there.
      dataBytes = std::min<uint64_t>(size, bytes.size() - body);
      haveData = true;
      break;
    }
    at = body + size + (size & 1);
  }
  if (!haveFormat) return Fail(error, "WAV file has no format chunk");
  if (!haveData) return Fail(error, "WAV file has no data chunk");
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool ieee = format == 3 && bits == 32;
  if (!pcm && !ieee)
    return Fail(error, "unsupported WAV encoding " + std::to_string(format) + "/" + std::to_string(bits) + " bit");
  if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
    return Fail(error, "WAV file has an implausible format (" + std::to_string(channels) + " channels at " +
                           std::to_string(rate) + " Hz)");
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = channels;
  clip->sampleRate = rate;
  clip->bitsPerSample = bits;
  clip->length = static_cast<double>(dataBytes / (channels * bits / 8)) / rate;
  clip->bytes = std::move(bytes);
  return clip;
}

}  // namespace engine
