#include "platform/engine/object_pool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine::object_pool {

namespace {

// Under AddressSanitizer the slabs would hide use-after-free of engine
// objects (freed blocks are reused, never poisoned), so every object then
// gets its own heap block.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSlabs = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSlabs = false;
#else
constexpr bool kSlabs = true;
#endif
#else
constexpr bool kSlabs = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 1024;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeNode {
  FreeNode* next;
};

struct SizeClass {
  FreeNode* free = nullptr;
  std::vector<std::unique_ptr<std::byte[]>> chunks;
  std::size_t used = kChunkBytes;  // bytes handed out from the newest chunk
};

// The slabs live for the whole process; memory is reused, never returned.
std::array<SizeClass, kMaxPooled / kGranule + 1>& Classes() {
  static auto* classes = new std::array<SizeClass, kMaxPooled / kGranule + 1>();
  return *classes;
}

constexpr std::size_t kCellsPerBlock = 4096;

struct Cells {
  std::vector<std::unique_ptr<uint32_t[]>> blocks;
  std::size_t used = kCellsPerBlock;  // cells handed out from the newest block
  std::vector<uint32_t*> free;
};

Cells& TheCells() {
  static auto* cells = new Cells();
  return *cells;
}

}  // namespace

uint32_t* AcquireCell() {
  Cells& c = TheCells();
  if (!c.free.empty()) {
    uint32_t* cell = c.free.back();
    c.free.pop_back();
    return cell;
  }
  if (c.used == kCellsPerBlock) {
    c.blocks.emplace_back(new uint32_t[kCellsPerBlock]());
    c.used = 0;
  }
  return c.blocks.back().get() + c.used++;
}

void ReleaseCell(uint32_t* cell) noexcept {
  // A cell at its last generation is never handed out again, so no old
  // reference can ever match a later holder's generation.
  if (*cell == UINT32_MAX) return;
  TheCells().free.push_back(cell);
}

void* Allocate(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (!kSlabs || bytes > kMaxPooled) return ::operator new(bytes);
  const std::size_t index = (bytes + kGranule - 1) / kGranule;
  const std::size_t size = index * kGranule;
  SizeClass& c = Classes()[index];
  if (c.free) {
    FreeNode* n = c.free;
    c.free = n->next;
    return n;
  }
  if (c.used + size > kChunkBytes) {
    c.chunks.emplace_back(new (std::align_val_t{kGranule}) std::byte[kChunkBytes]);
    c.used = 0;
  }
  void* p = c.chunks.back().get() + c.used;
  c.used += size;
  return p;
}

void Release(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes == 0) bytes = 1;
  if (!kSlabs || bytes > kMaxPooled) {
    ::operator delete(p);
    return;
  }
  SizeClass& c = Classes()[(bytes + kGranule - 1) / kGranule];
  auto* n = static_cast<FreeNode*>(p);
  n->next = c.free;
  c.free = n;
}

}  // namespace engine::object_pool
