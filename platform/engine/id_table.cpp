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
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.entry == 0 || (s.hash == hash && entries_[s.entry - 1].id == id)) return i;
  }
}

void IdTable::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.entry == 0) continue;
    std::size_t i = s.hash & mask;
    while (slots_[i].entry != 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

bool IdTable::Add(std::string_view id, GameObject* object) {
  if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
  const std::uint32_t hash = HashOf(id);
  Slot& s = slots_[Probe(id, hash)];
  if (s.entry != 0) return false;
  entries_.push_back({id, object});
  s = {hash, static_cast<std::uint32_t>(entries_.size())};
  return true;
}

GameObject* IdTable::Find(std::string_view id) const {
  if (slots_.empty()) return nullptr;
  const Slot& s = slots_[Probe(id, HashOf(id))];
  return s.entry == 0 ? nullptr : entries_[s.entry - 1].object;
}

}  // namespace engine
