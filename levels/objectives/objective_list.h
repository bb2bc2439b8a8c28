// Opening and closing one objective of a list, shared by Activity and
// ObjectiveHandler: opening activates every associated object that is set;
// closing deactivates those flagged DeActivateAfterCompletion. An index out
// of range changes nothing; both return whether it was in range.
#pragma once

#include <vector>

namespace game::objectives {

template <class List>
bool Open(const List& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return false;
  for (const auto& entry : list[static_cast<size_t>(index)].AssociatedObjects)
    if (auto* o = entry.AssociatedObject.get()) o->SetActive(true);
  return true;
}

template <class List>
bool Close(const List& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return false;
  for (const auto& entry : list[static_cast<size_t>(index)].AssociatedObjects)
    if (entry.DeActivateAfterCompletion)
      if (auto* o = entry.AssociatedObject.get()) o->SetActive(false);
  return true;
}

}  // namespace game::objectives
