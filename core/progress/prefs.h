// The saved preferences as the game behaviours reach them, and the integer
// arithmetic that saved values get: the store is outside input, so sums
// saturate instead of wrapping.
#pragma once

#include <string>

namespace engine {
class Engine;
class KeyValueStore;
}  // namespace engine

namespace game {

// The engine's key-value store; throws std::runtime_error when none is
// provided, so the engine's guard around the calling hook logs it.
engine::KeyValueStore& Prefs(const engine::Engine& engine);

// a + b, held at the ends of the 32-bit range.
int SaturatingAdd(int a, int b);

}  // namespace game
