#include "platform/engine/hook_list.h"

namespace engine {

void HookList::Add(Behaviour& b) {
  int& slot = b.hookSlots_[static_cast<int>(slot_)];
  if (slot >= 0) return;
  slot = static_cast<int>(list_.size());
  list_.push_back(&b);
}

void HookList::Remove(Behaviour& b) {
  int& slot = b.hookSlots_[static_cast<int>(slot_)];
  if (slot < 0) return;
  list_[slot] = nullptr;
  slot = -1;
  holes_ = true;
}

void HookList::Compact() {
  if (!holes_) return;
  holes_ = false;
  size_t w = 0;
  for (Behaviour* b : list_) {
    if (!b) continue;
    b->hookSlots_[static_cast<int>(slot_)] = static_cast<int>(w);
    list_[w++] = b;
  }
  list_.resize(w);
}

void HookLists::Add(Behaviour& b) {
  if (b.hooks() & kHookUpdate) update.Add(b);
  if (b.hooks() & kHookLateUpdate) late.Add(b);
  if (b.hooks() & kHookFixedUpdate) fixed.Add(b);
}

void HookLists::Remove(Behaviour& b) {
  update.Remove(b);
  late.Remove(b);
  fixed.Remove(b);
}

}  // namespace engine
