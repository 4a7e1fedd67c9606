// Huge-page-backed blocks for large arrays; small ones come from the ordinary heap.
#include "game/battle/board/large_array_allocator.hpp"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace tw::game {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

size_t RoundUpToHugePages(size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* AllocateLargeArray(size_t bytes, size_t alignment) {
  if (bytes < kHugePage) return ::operator new(bytes, std::align_val_t(alignment));
  const size_t rounded = RoundUpToHugePages(bytes);
  void* block = std::aligned_alloc(kHugePage, rounded);
  if (!block) throw std::bad_alloc();
  // Only advice: without huge pages the block works the same, only slower to walk.
  madvise(block, rounded, MADV_HUGEPAGE);
  return block;
}

void FreeLargeArray(void* block, size_t bytes, size_t alignment) {
  if (bytes < kHugePage)
    ::operator delete(block, std::align_val_t(alignment));
  else
    std::free(block);
}

}  // namespace tw::game
