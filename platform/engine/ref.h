// Weak handles to engine objects. Every GameObject and Component owns an
// anchor; a Ref shares it. Once the target is destroyed the anchor is cleared
// and every Ref to it tests false, exactly like a missing object.
#pragma once

#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/engine/object_pool.h"

namespace engine {

class Engine;

struct Anchor {
  bool alive = true;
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
  Object() : anchor_(std::make_shared<Anchor>()) {}
  Object(const Object&) : anchor_(std::make_shared<Anchor>()) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() { anchor_->alive = false; }

  bool IsAlive() const { return anchor_->alive; }

  // Objects come from the engine's slabs (see object_pool.h).
  static void* operator new(std::size_t bytes) { return object_pool::Allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { object_pool::Release(p, bytes); }
  // Types aligned beyond the slabs' 16 bytes go to the aligned global heap.
  static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
  static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }
  const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

 protected:
  void MarkDead() { anchor_->alive = false; }

 private:
  // The engine marks objects dead when it destroys them; their memory is
  // released later, once no callback can still be running on them.
  friend class ObjectStore;
  std::shared_ptr<Anchor> anchor_;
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

  explicit operator bool() const { return anchor_ && anchor_->alive; }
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
  std::shared_ptr<Anchor> anchor_;
};

}  // namespace engine
