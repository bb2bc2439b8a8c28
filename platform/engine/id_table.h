// The ids of one scene file and their objects. Open addressing over 32-bit
// slots, each an index into the entries and the upper bits of its hash, so
// a file of 50,000 ids probes a table that fits the cache and adds no
// allocation per id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class IdTable {
 public:
  // False when the id is already there. The id's characters must outlive
  // the table.
  bool Add(std::string_view id, GameObject* object);
  GameObject* Find(std::string_view id) const;
  // Room for `ids` ids in all, so a file's ids never rehash on the way.
  void Reserve(std::size_t ids);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string_view id;
    GameObject* object;
    std::uint32_t hash;
  };
  // The entry's index + 1 under indexMask_ (0: empty), its hash's bits above.
  using Slot = std::uint32_t;
  // The slot holding `id`, or the empty slot where it would go.
  std::size_t Probe(std::string_view id, std::uint32_t hash) const;
  void Grow() { Rehash(slots_.empty() ? 64 : slots_.size() * 2); }
  void Rehash(std::size_t slots);

  std::vector<Entry> entries_;
  std::vector<Slot> slots_;  // a power of two, at most half full
  std::uint32_t indexMask_ = 0;
};

}  // namespace engine
