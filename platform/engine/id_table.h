// The ids of one scene file and their objects. Open addressing over slots
// of a 32-bit hash and an index into the entries, so a file of 50,000 ids
// probes a table that fits the cache and adds no allocation per id.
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
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string_view id;
    GameObject* object;
  };
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = 0;  // index + 1; 0 for an empty slot
  };
  // The slot holding `id`, or the empty slot where it would go.
  std::size_t Probe(std::string_view id, std::uint32_t hash) const;
  void Grow();

  std::vector<Entry> entries_;
  std::vector<Slot> slots_;  // a power of two, at most half full
};

}  // namespace engine
