// The handle slot table: a free list threaded through released slots, generations bumped on
// release so that stale handles never match a reused slot.
#include "engine/handle.hpp"

#include <cstdlib>
#include <new>

namespace tw::engine {

void HandleTable::Grow() {
  uint32_t capacity = capacity_ == 0 ? 1024 : capacity_ * 2;
  auto* grown = static_cast<Slot*>(std::realloc(slots_, sizeof(Slot) * capacity));
  if (!grown) throw std::bad_alloc();
  slots_ = grown;
  capacity_ = capacity;
  if (size_ == 0) slots_[size_++] = {nullptr, 0, 0};  // index 0: the none handle
}

Handle HandleTable::Acquire(void* target) {
  uint32_t index = freeHead_;
  if (index != 0) {
    freeHead_ = slots_[index].nextFree;
  } else {
    if (size_ == capacity_) Grow();
    index = size_++;
    slots_[index] = {nullptr, 1, 0};
  }
  Slot& slot = slots_[index];
  slot.target = target;
  slot.nextFree = 0;
  ++live_;
  return {index, slot.generation};
}

}  // namespace tw::engine
