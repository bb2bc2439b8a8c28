// The behaviours that receive one per-frame hook (Update, LateUpdate or
// FixedUpdate), in enable order. Only classes that override the hook are
// listed. Removal nulls the slot; the list is compacted after a pass, so a
// hook may enable or disable behaviours while the list is being run.
#pragma once

#include <exception>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

class HookList {
 public:
  explicit HookList(HookSlot slot) : slot_(slot) {}

  void Add(Behaviour& b);
  void Remove(Behaviour& b);
  // Calls call(behaviour) for each behaviour listed when the pass begins;
  // those added during the pass wait for the next one. onError(behaviour,
  // error) is called for a call that throws, and the pass goes on.
  template <class Call, class OnError>
  void Run(Call call, OnError onError);
  // Drops the nulled slots (done after every pass; paused physics calls it
  // so that enable churn does not grow the list).
  void Compact();
  size_t size() const { return list_.size(); }

 private:
  template <class Call>
  size_t Dispatch(Call& call, size_t i, size_t n, std::exception_ptr& error) const;

  HookSlot slot_;
  std::vector<Behaviour*> list_;
  bool holes_ = false;
};

// The three hook lists; a behaviour joins those whose hooks its class overrides.
struct HookLists {
  HookList update{HookSlot::Update};
  HookList late{HookSlot::LateUpdate};
  HookList fixed{HookSlot::FixedUpdate};

  void Add(Behaviour& b);
  void Remove(Behaviour& b);
};

// The loop is kept free of exception handling per call: a throw leaves it,
// is reported, and the loop resumes after the behaviour that threw.
template <class Call>
size_t HookList::Dispatch(Call& call, size_t i, size_t n, std::exception_ptr& error) const {
  try {
    for (; i < n; ++i)
      if (Behaviour* b = list_[i]) call(b);
  } catch (...) {
    error = std::current_exception();
    return i;
  }
  return n;
}

template <class Call, class OnError>
void HookList::Run(Call call, OnError onError) {
  const size_t n = list_.size();
  for (size_t i = 0; i < n;) {
    std::exception_ptr error;
    const size_t stop = Dispatch(call, i, n, error);
    if (stop >= n) break;
    onError(list_[stop], error);
    i = stop + 1;
  }
  Compact();
}

}  // namespace engine
