// Which slots of a scheduler's table belong to which behaviour, so that
// stopping or cancelling everything of one behaviour (as its destruction
// does) looks at its own entries only, not at the whole table.
#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;

class OwnerIndex {
 public:
  void Add(const Behaviour* owner, size_t slot) { slots_[owner].push_back(slot); }
  void Remove(const Behaviour* owner, size_t slot) {
    const auto it = slots_.find(owner);
    if (it == slots_.end()) return;
    auto& list = it->second;
    if (const auto at = std::find(list.begin(), list.end(), slot); at != list.end()) {
      *at = list.back();
      list.pop_back();
    }
    if (list.empty()) slots_.erase(it);
  }
  // The owner's slots, in no particular order (a copy: callers free slots while walking it).
  std::vector<size_t> Of(const Behaviour* owner) const {
    const auto it = slots_.find(owner);
    return it == slots_.end() ? std::vector<size_t>{} : it->second;
  }
  void Clear() { slots_.clear(); }

 private:
  std::unordered_map<const Behaviour*, std::vector<size_t>> slots_;
};

}  // namespace engine
