// Names through which game code reaches the current engine's registry
// (live_registry.h) as if it were a class's static member:
//
//   static inline engine::LiveInstance<GameController> instance;
//       GameController::instance->newsuccess();  if (GameController::instance) ...
//       GameController::instance = this;  Ref<GameController> r = GameController::instance;
//   static inline engine::SessionField<&LevelSession::CurrLevelIndex> CurrLevelIndex;
//       ++GlobalScripts::CurrLevelIndex;  if (GlobalScripts::Parking) ...
//
// Both hold nothing themselves: every use reads the registry of the engine
// whose code runs now (Engine::Current), so each engine has its own live
// behaviours and records. They cannot be copied: keep a Ref or a value instead
// (`Ref<T> r = T::instance;`, `const int level = GlobalScripts::CurrLevelIndex;`).
#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "platform/engine/live_registry.h"

namespace engine {

// The live behaviour of class T in the current engine.
template <class T>
class LiveInstance {
 public:
  LiveInstance() = default;
  LiveInstance(const LiveInstance&) = delete;
  LiveInstance& operator=(const LiveInstance&) = delete;

  // The slot itself, for code that keeps or hands on the handle.
  Ref<T>& ref() const { return CurrentRegistry().Live<T>(); }
  operator Ref<T>&() const { return ref(); }

  T* get() const { return ref().get(); }
  T* operator->() const { return ref().operator->(); }
  T& operator*() const { return *ref(); }
  explicit operator bool() const { return static_cast<bool>(ref()); }

  LiveInstance& operator=(T* target) {
    ref() = target;
    return *this;
  }
  LiveInstance& operator=(std::nullptr_t) {
    ref() = nullptr;
    return *this;
  }
  LiveInstance& operator=(const Ref<T>& target) {
    ref() = target;
    return *this;
  }

  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return !*this; }
  bool operator==(const Ref<T>& r) const { return get() == r.get(); }
};

namespace live_detail {
template <class M>
struct MemberOf;
template <class R, class V>
struct MemberOf<V R::*> {
  using Record = R;
  using Value = V;
};
template <class V>
concept Container = requires(V& v) {
  v.begin();
  v.end();
  v.size();
};
template <class V>
concept EventLike = requires(V& v) {
  v.Clear();
  v.Count();
};
}  // namespace live_detail

// One field of a session record in the current engine, used as the field
// itself: it converts to a reference to the value, takes assignments and
// arithmetic, and passes on the calls of the containers and events it holds.
template <auto Member>
class SessionField {
  using Record = typename live_detail::MemberOf<decltype(Member)>::Record;

 public:
  using Value = typename live_detail::MemberOf<decltype(Member)>::Value;

  SessionField() = default;
  SessionField(const SessionField&) = delete;
  SessionField& operator=(const SessionField&) = delete;

  Value& get() const { return CurrentRegistry().Record<Record>().*Member; }
  operator Value&() const { return get(); }
  Value* operator->() const { return &get(); }
  // The address of the field in the current engine's record, as `&X::field`
  // gave before; it stays valid until that registry is cleared.
  Value* operator&() const { return &get(); }

  template <class U>
  SessionField& operator=(U&& value) {
    get() = std::forward<U>(value);
    return *this;
  }
  SessionField& operator=(const Value& value) {
    get() = value;
    return *this;
  }
  template <class U>
  requires std::equality_comparable_with<const Value&, const U&>
  bool operator==(const U& other) const { return get() == other; }
  template <class U>
  SessionField& operator+=(const U& d) {
    get() += d;
    return *this;
  }
  template <class U>
  SessionField& operator-=(const U& d) {
    get() -= d;
    return *this;
  }
  Value& operator++() { return ++get(); }
  Value operator++(int) { return get()++; }
  Value& operator--() { return --get(); }
  Value operator--(int) { return get()--; }

  // The calls of the containers and events the records hold.
  auto size() const
    requires live_detail::Container<Value>
  {
    return get().size();
  }
  bool empty() const
    requires live_detail::Container<Value>
  {
    return get().empty();
  }
  void clear() const
    requires live_detail::Container<Value>
  {
    get().clear();
  }
  auto data() const
    requires live_detail::Container<Value>
  {
    return get().data();
  }
  auto begin() const
    requires live_detail::Container<Value>
  {
    return get().begin();
  }
  auto end() const
    requires live_detail::Container<Value>
  {
    return get().end();
  }
  template <class U>
    requires live_detail::Container<Value>
  void push_back(U&& item) const {
    get().push_back(std::forward<U>(item));
  }
  template <class I>
    requires live_detail::Container<Value>
  decltype(auto) operator[](const I& i) const {
    return get()[i];
  }
  template <class... A>
    requires live_detail::EventLike<Value>
  void Add(A&&... a) const {
    get().Add(std::forward<A>(a)...);
  }
  template <class... A>
    requires live_detail::EventLike<Value>
  void Remove(A&&... a) const {
    get().Remove(std::forward<A>(a)...);
  }
  void Clear() const
    requires live_detail::EventLike<Value>
  {
    get().Clear();
  }
  auto Count() const
    requires live_detail::EventLike<Value>
  {
    return get().Count();
  }
  template <class... A>
    requires live_detail::EventLike<Value>
  void Raise(A&&... a) const {
    get().Raise(std::forward<A>(a)...);
  }
};

}  // namespace engine
