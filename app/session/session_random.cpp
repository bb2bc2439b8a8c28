/*
 * Turns a 64-bit seed into separate streams, and one of them into uniform, normal, log-normal,
 * exponential and weighted draws, all built on Unit.
 */
#include "app/session/session_random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace game::app {

uint64_t MixSeed(uint64_t seed, uint64_t stream) {
  uint64_t z = seed + 0x9E3779B97F4A7C15ull * (stream + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits, as many as a double holds exactly, scaled so that the largest result is still
// below 1.
double SessionRandom::Unit() { return static_cast<double>(gen_() >> 11) * 0x1.0p-53; }

bool SessionRandom::Chance(double probability) { return Unit() < probability; }

double SessionRandom::Normal() {
  // Box-Muller; 1 - Unit() is in (0, 1], so the logarithm is finite.
  const double r = std::sqrt(-2 * std::log(1 - Unit()));
  return r * std::cos(2 * std::numbers::pi * Unit());
}

double SessionRandom::Draw(const LogNormal& d) {
  const double x = d.median * std::exp(d.spread * Normal());
  return std::clamp(x, d.min, d.max);
}

double SessionRandom::Exponential(double mean) { return -mean * std::log(1 - Unit()); }

// Walks the weights, subtracting each: for 6, 3, 1 and a Unit of 0.7, x starts at 7, passes 6, and
// the remaining 1 is below 3, giving index 1.
std::size_t SessionRandom::Pick(std::span<const double> weights) {
  double sum = 0;
  for (double w : weights) sum += w;
  double x = Unit() * sum;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (x < weights[i]) return i;
    x -= weights[i];
  }
  // Rounding left x at the top: the last index with any weight.
  for (std::size_t i = weights.size(); i-- > 0;)
    if (weights[i] > 0) return i;
  return 0;
}

// Two 16-digit halves from streams 2 and 3, plus the terminating null, fill the 33 bytes.
std::string SessionIdOf(uint64_t seed) {
  char id[33];
  std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(MixSeed(seed, 2)),
                static_cast<unsigned long long>(MixSeed(seed, 3)));
  return id;
}

}  // namespace game::app
