// Sound clips: WAV files, kept as the file's bytes (for the window's mixer)
// with their format and length read from the header.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AudioClip {
  std::string name;
  int channels = 0;
  int sampleRate = 0;  // frames per second
  int bitsPerSample = 0;
  double length = 0;  // seconds at pitch 1
  std::string bytes;  // the whole WAV file
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// Reads a RIFF/WAVE file (PCM 8/16/24/32-bit or 32-bit float). On failure
// returns null and sets *error to what was wrong.
AudioClipRef DecodeWav(std::string bytes, std::string name, std::string* error = nullptr);

}  // namespace engine
