// The simulated player's own draws, from the session's seed: a stream of
// its own, so the game's random sequence (the engine's) is the same with or
// without the player looking at it. mt19937_64's output is fixed by the
// standard and the conversions below are our own, so a seed gives the same
// draws with every standard library.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>

#include "app/session/player_model.h"

namespace game::app {

// Mixes a seed into an independent one (splitmix64), for the streams a
// session derives from its seed (the player, the ad network, the ids).
uint64_t MixSeed(uint64_t seed, uint64_t stream);

class SessionRandom {
 public:
  explicit SessionRandom(uint64_t seed) : gen_(MixSeed(seed, 1)) {}

  double Unit();                       // [0, 1)
  bool Chance(double probability);     // true with that probability
  double Draw(const LogNormal& d);     // clamped to d.min..d.max
  double Exponential(double mean);     // mean > 0
  std::size_t Pick(std::span<const double> weights);  // an index, by weight

 private:
  double Normal();
  std::mt19937_64 gen_;
};

// The analytics session id of a seeded session: 32 hexadecimal digits, as
// the game's random ids are.
std::string SessionIdOf(uint64_t seed);

}  // namespace game::app
