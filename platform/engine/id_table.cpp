#include "platform/engine/id_table.h"

#include <functional>

namespace engine {

namespace {
std::uint32_t HashOf(std::string_view id) {
  const std::size_t h = std::hash<std::string_view>{}(id);
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}
}  // namespace

std::size_t IdTable::Probe(std::string_view id, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint32_t tag = hash & ~indexMask_;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot s = slots_[i];
    if (s == 0 || ((s & ~indexMask_) == tag && entries_[(s & indexMask_) - 1].id == id)) return i;
  }
}

void IdTable::Reserve(std::size_t ids) {
  entries_.reserve(ids);
  std::size_t slots = 64;
  while (slots < ids * 2) slots *= 2;
  if (slots > slots_.size()) Rehash(slots);
}

void IdTable::Rehash(std::size_t slots) {
  // With 2^k slots an index needs fewer than k bits; the hash's upper bits
  // fill the rest of the slot.
  slots_.assign(slots, Slot{});
  indexMask_ = static_cast<std::uint32_t>(slots_.size() - 1);
  for (std::size_t e = 0; e < entries_.size(); ++e) {
    std::size_t i = entries_[e].hash & indexMask_;
    while (slots_[i] != 0) i = (i + 1) & indexMask_;
    slots_[i] = (entries_[e].hash & ~indexMask_) | static_cast<std::uint32_t>(e + 1);
  }
}

bool IdTable::Add(std::string_view id, GameObject* object) {
  if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
  const std::uint32_t hash = HashOf(id);
  Slot& s = slots_[Probe(id, hash)];
  if (s != 0) return false;
  entries_.push_back({id, object, hash});
  s = (hash & ~indexMask_) | static_cast<std::uint32_t>(entries_.size());
  return true;
}

GameObject* IdTable::Find(std::string_view id) const {
  if (slots_.empty()) return nullptr;
  const Slot s = slots_[Probe(id, HashOf(id))];
  return s == 0 ? nullptr : entries_[(s & indexMask_) - 1].object;
}

}  // namespace engine
