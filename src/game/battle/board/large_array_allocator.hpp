// An allocator for the board's arrays of millions of entries: backed by huge pages where the
// system offers them.
#pragma once

#include <cstddef>

namespace tw::game {

// Blocks of 2 MiB and more are aligned to 2 MiB and offered to the system's transparent huge
// pages. The path search steps a whole row ahead at every north or south neighbour; with 4 KiB
// pages each such step on a large board is a TLB miss, with 2 MiB pages it rarely is.
void* AllocateLargeArray(size_t bytes, size_t alignment);
void FreeLargeArray(void* block, size_t bytes, size_t alignment);

template <typename T>
struct LargeArrayAllocator {
  using value_type = T;

  LargeArrayAllocator() = default;
  template <typename U>
  LargeArrayAllocator(const LargeArrayAllocator<U>&) {}

  T* allocate(size_t count) {
    return static_cast<T*>(AllocateLargeArray(count * sizeof(T), alignof(T)));
  }
  void deallocate(T* block, size_t count) { FreeLargeArray(block, count * sizeof(T), alignof(T)); }
  template <typename U>
  bool operator==(const LargeArrayAllocator<U>&) const {
    return true;
  }
};

}  // namespace tw::game
