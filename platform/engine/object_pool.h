// Storage for engine objects: fixed-size slabs per size class, so that
// objects of one class created together sit next to each other in memory and
// the per-frame passes over them stream through the cache. Main thread only,
// like everything that creates or destroys engine objects.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::object_pool {

void* Allocate(std::size_t bytes);
void Release(void* p, std::size_t bytes) noexcept;

// Liveness cells (see ref.h): a generation counter per engine object, packed
// in blocks that are never freed. A released cell is handed out again with
// the generation it has reached (the caller moves it on first), until its
// generations run out.
uint32_t* AcquireCell();
void ReleaseCell(uint32_t* cell) noexcept;

// The slabs as a standard allocator, for the small blocks that belong to an
// object (its anchor, its component list): they then lie beside the objects
// made with them instead of among unrelated heap blocks, and releasing them
// costs a push on a free list.
template <class T>
struct Allocator {
  using value_type = T;
  static_assert(alignof(T) <= 16, "the slabs align to 16 bytes");

  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Release(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine::object_pool
