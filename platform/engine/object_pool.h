// Storage for engine objects: fixed-size slabs per size class, so that
// objects of one class created together sit next to each other in memory and
// the per-frame passes over them stream through the cache. Main thread only,
// like everything that creates or destroys engine objects.
#pragma once

#include <cstddef>

namespace engine::object_pool {

void* Allocate(std::size_t bytes);
void Release(void* p, std::size_t bytes) noexcept;

}  // namespace engine::object_pool
