#include "core/progress/prefs.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/store/key_value_store.h"

namespace game {

engine::KeyValueStore& Prefs(const engine::Engine& engine) {
  auto* store = engine.Service<engine::KeyValueStore>();
  if (!store) throw std::runtime_error("no key-value store is provided");
  return *store;
}

int SaturatingAdd(int a, int b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace game
