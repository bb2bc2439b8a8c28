// Weak handles to engine objects. Every GameObject and Component holds a
// liveness cell from the engine's slabs; a Ref remembers the cell and the
// generation it had. Destroying the target moves the cell to the next
// generation, and every Ref to it tests false from then on, exactly like a
// missing object. Cells are never freed, so a Ref may outlive its target's
// memory; they are reused, and the generation tells the new holder apart.
#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/engine/object_pool.h"

namespace engine {

class Engine;

// Names one engine object through its cell: alive while the cell still has
// the generation it had when this was taken. Empty for no object.
class Liveness {
 public:
  Liveness() = default;
  bool alive() const { return cell_ && *cell_ == generation_; }
  bool empty() const { return !cell_; }

 private:
  friend class Object;
  Liveness(const uint32_t* cell, uint32_t generation) : cell_(cell), generation_(generation) {}
  const uint32_t* cell_ = nullptr;
  uint32_t generation_ = 0;
};
// Thrown by a call through a dead or empty Ref. The engine catches it around
// every callback it dispatches, logs it and carries on, so such a call does
// nothing beyond ending the callback that made it.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base of everything a Ref can point at.
class Object {
 public:
  Object() : cell_(object_pool::AcquireCell()), generation_(*cell_) {}
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() { MarkDead(); }

  bool IsAlive() const { return *cell_ == generation_; }

  // Objects come from the engine's slabs (see object_pool.h).
  static void* operator new(std::size_t bytes) { return object_pool::Allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { object_pool::Release(p, bytes); }
  // Types aligned beyond the slabs' 16 bytes go to the aligned global heap.
  static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
  static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }
  Liveness anchor() const { return {cell_, generation_}; }

 protected:
  void MarkDead() {
    if (!IsAlive()) return;
    ++*cell_;
    object_pool::ReleaseCell(cell_);
  }

 private:
  // The engine marks objects dead when it destroys them; their memory is
  // released later, once no callback can still be running on them.
  friend class ObjectStore;
  uint32_t* cell_;
  uint32_t generation_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) anchor_ = target->anchor();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  explicit operator bool() const { return anchor_.alive(); }
  // The target, or nullptr when it is gone.
  T* get() const { return *this ? target_ : nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return !*this; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T& Checked() const {
    if (!*this) {
      throw MissingReferenceError(target_ ? "the object of this reference has been destroyed"
                                          : "the reference is not set");
    }
    return *target_;
  }

  T* target_ = nullptr;
  Liveness anchor_;
};

}  // namespace engine
