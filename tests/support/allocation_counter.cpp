// The replaced global operator new behind AllocationCounter: malloc, counted while a counter of
// this thread is alive.
#include "support/allocation_counter.hpp"

#include <cstdlib>
#include <new>

namespace {
thread_local size_t t_allocations = 0;
thread_local int t_counters = 0;
}  // namespace

namespace {
void* Allocate(size_t size) {
  if (t_counters > 0) ++t_allocations;
  return std::malloc(size ? size : 1);
}
void* AllocateOrThrow(size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Every form that pairs with the plain delete is replaced, so none of them meets the
// sanitizer's own allocator on the way out; the aligned forms keep their defaults.
void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace tw::testing {

AllocationCounter::AllocationCounter() : startedAt_(t_allocations) { ++t_counters; }
AllocationCounter::~AllocationCounter() { --t_counters; }
size_t AllocationCounter::count() const { return t_allocations - startedAt_; }

}  // namespace tw::testing
