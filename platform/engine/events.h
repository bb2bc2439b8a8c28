// Events.
//
// Event<Args...>: a static multicast event. Handlers are added and removed by
// (instance, member) identity; adding twice calls twice; removing removes one
// occurrence and is a no-op when absent; a raise works on a snapshot, so
// handlers added or removed while it runs take effect from the next raise;
// handlers whose component has been destroyed are skipped, and dropped by the
// raise that finds them or by an Add once they could make up half the list,
// so an event that outlives its subscribers (one on a singleton kept across
// scene loads) does not grow with every load. Each handler runs on its own:
// one that throws is logged (on its component's engine) and the raise goes on
// with the next.
//
// BindableEvent: persistent calls set up in scene data ({target object,
// component class, operation, optional argument}), raised in order, plus
// listeners added in code. A listener that throws does not stop the later
// ones; the first error is passed on to the callback that raised the event,
// which the engine guards and logs.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/class_db.h"
#include "platform/engine/ref.h"

namespace engine {

// Collects what handlers of one raise throw. Errors of handlers that are
// components are logged at once on their engine; the first of the others is
// rethrown by Finish, after every handler has run.
class HandlerErrors {
 public:
  explicit HandlerErrors(const char* kind) : kind_(kind) {}
  void Add(const Component* handler, const std::exception_ptr& error);
  void Finish() const;

 private:
  const char* kind_;
  std::string unreported_;
  bool any_ = false;
};

template <class... Args>
class Event {
 public:
  template <class T>
  void Add(T* instance, void (T::*member)(Args...)) {
    Handler h;
    h.instance = instance;
    h.key = KeyOf(member);
    if constexpr (std::is_base_of_v<Object, T>) h.anchor = instance->anchor();
    if constexpr (std::is_base_of_v<Component, T>) h.component = instance;
    h.call = [instance, member](Args... a) { (instance->*member)(a...); };
    if (handlers_.size() >= sweepAt_) DropDead();
    handlers_.push_back(std::move(h));
  }
  template <class T>
  void Remove(T* instance, void (T::*member)(Args...)) {
    const auto key = KeyOf(member);
    // A dead handler is never the one meant: its instance's address may
    // have been reused by the caller.
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->instance == instance && it->key == key && !it->dead()) {
        handlers_.erase(it);
        return;
      }
    }
  }
  void Clear() { handlers_.clear(); }
  // The handlers held, dead ones not yet dropped included.
  size_t Count() const { return handlers_.size(); }

  void Raise(Args... args) const {
    const auto snapshot = handlers_;
    HandlerErrors errors("event handler");
    bool sawDead = false;
    for (const auto& h : snapshot) {
      if (h.dead()) {
        sawDead = true;
        continue;
      }
      try {
        h.call(args...);
      } catch (...) {
        errors.Add(h.component, std::current_exception());
      }
    }
    // Handlers added or removed by this raise are in handlers_ already;
    // dropping the dead ones changes nothing a raise would call.
    if (sawDead) DropDead();
    errors.Finish();
  }

 private:
  // A dead handler stays dead (its cell has moved on), so dropping every one
  // found dead is safe at any time.
  void DropDead() const {
    std::erase_if(handlers_, [](const Handler& h) { return h.dead(); });
    sweepAt_ = std::max<size_t>(2 * handlers_.size(), kMinSweep);
  }
  static constexpr size_t kMinSweep = 16;
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  template <class M>
  static Key KeyOf(M member) {
    static_assert(sizeof(M) <= sizeof(Key));
    Key k{};
    std::memcpy(k.data(), &member, sizeof(M));
    return k;
  }
  struct Handler {
    const void* instance = nullptr;
    Key key{};
    Liveness anchor;  // empty for instances that are not engine objects
    const Component* component = nullptr;
    std::function<void(Args...)> call;
    bool dead() const { return !anchor.empty() && !anchor.alive(); }
  };
  // Mutable: a raise drops dead handlers, which no caller can tell apart.
  mutable std::vector<Handler> handlers_;
  mutable size_t sweepAt_ = kMinSweep;  // the size at which Add next drops dead handlers
};

struct PersistentCall {
  Ref<GameObject> target;
  std::string component;  // class name
  std::string operation;
  Arg arg;
};

class BindableEvent {
 public:
  std::vector<PersistentCall> calls;

  void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Runs every persistent call whose target is alive, then the listeners.
  void Invoke() const;
  size_t GetPersistentEventCount() const { return calls.size(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

template <>
struct FieldTraits<BindableEvent> {
  static constexpr const char* kName = "event";
  // [{"target": id, "component": "Class", "op": "Name", "arg": value}, ...]
  static void FromJson(BindableEvent& e, const FieldSource& s);
  static void Remap(BindableEvent& e, const RemapTable& t) {
    for (auto& c : e.calls)
      if (c.target) c.target = t.Find(c.target.get());
  }
};

}  // namespace engine
