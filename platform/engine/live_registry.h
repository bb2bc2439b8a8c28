// LiveRegistry: how the parts of a game running in one engine find each
// other. It answers "the live behaviour of class T" (the one that registered
// itself last; it tests false once that behaviour is destroyed) and holds the
// session's records: plain data of any type, created at its defaults on first
// use, that lives as long as the engine, across every scene load.
//
// Each engine owns one, so two engines in one process (tests, tools) never
// see each other's behaviours or records, and a new engine starts with every
// record at its defaults. The registry knows no game type: the game names
// the types.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/engine/ref.h"

namespace engine {

class LiveRegistry {
 public:
  // The slot of the live behaviour of class T (empty until one registers).
  template <class T>
  Ref<T>& Live() {
    return Slot<Ref<T>>(live_);
  }
  // The session's record of type R, default-constructed on first use.
  template <class R>
  R& Record() {
    return Slot<R>(records_);
  }
  // A new session in the same engine: forgets every live behaviour and puts
  // every record back to its defaults (tests that play a second launch).
  void Clear() {
    live_.clear();
    records_.clear();
  }

 private:
  // A type's key is the address of its tag: one per type in the process
  // (the game executable exports it to the modules it opens), and hashed as
  // a pointer, which keeps a look-up to a few nanoseconds.
  template <class V>
  struct Tag {
    static constexpr char id = 0;
  };
  using Slots = std::unordered_map<const void*, std::shared_ptr<void>>;

  template <class V>
  static V& Slot(Slots& slots) {
    std::shared_ptr<void>& slot = slots[&Tag<V>::id];
    if (!slot) slot = std::make_shared<V>();
    return *static_cast<V*>(slot.get());
  }

  Slots live_;
  Slots records_;
};

// The registry of the engine whose code runs now (Engine::Current); with no
// engine, one of this thread's own, so code run outside any engine still
// finds its records.
LiveRegistry& CurrentRegistry();

}  // namespace engine
