// The engine's one random source; every random range in the game comes from
// it, so a seeded run is reproducible. The ranges are computed here from the
// raw 64-bit generator rather than with the standard distributions, whose
// results differ between standard libraries: a seed gives the same run on
// the desktop build and on the phone.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }

  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t x = gen_();
    while (x >= limit) x = gen_();
    return static_cast<int>(minInclusive + static_cast<int64_t>(x % span));
  }
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    const double unit = static_cast<double>(gen_() >> 11) / static_cast<double>((uint64_t{1} << 53) - 1);  // [0, 1]
    return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * unit);
  }
  float value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;  // its output sequence is fixed by the standard
};

}  // namespace engine
