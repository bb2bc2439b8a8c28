// A component's pointer to its state inside the physics world. A copy of the
// component (Instantiate) starts without one: it registers on its own.
#pragma once

namespace engine {

template <class T>
class NativeHandle {
 public:
  NativeHandle() = default;
  NativeHandle(const NativeHandle&) {}
  NativeHandle& operator=(const NativeHandle&) { return *this; }

  T* get() const { return ptr_; }
  void set(T* p) { ptr_ = p; }
  explicit operator bool() const { return ptr_ != nullptr; }
  T* operator->() const { return ptr_; }

 private:
  T* ptr_ = nullptr;
};

}  // namespace engine
