// Generation-checked handles: an 8-byte id of an engine object or component that reads as none
// once its target is gone, and the slot table that resolves them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tw::engine {

// Slot index and the slot's generation when the target took it. Index 0 is never handed out, so
// a default handle is none. Compact and hashable: physics cells and targeting key on it.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool operator==(const Handle&) const = default;
  constexpr explicit operator bool() const { return index != 0; }
};

// One table for the process, so a handle stays safe to read after its world is gone; worlds never
// walk it, so they do not see each other through it. Main thread only: no locks, no atomics.
class HandleTable {
 public:
  // Takes a free slot for `target`; the most recently freed slot is reused first.
  static Handle Acquire(void* target);
  // Frees the slot: every handle to it reads as none from now on. Inline: every object and
  // component frees one when it goes.
  static void Release(Handle handle) {
    if (handle.index == 0 || handle.index >= size_) return;
    Slot& slot = slots_[handle.index];
    if (slot.generation != handle.generation) return;
    slot.target = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    slot.nextFree = freeHead_;
    freeHead_ = handle.index;
    --live_;
  }

  static void* Resolve(Handle handle) {
    if (handle.index >= size_) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.target : nullptr;
  }

  static uint32_t LiveCount() { return live_; }

 private:
  struct Slot {
    void* target;
    uint32_t generation;
    uint32_t nextFree;
  };
  static void Grow();

  // Plain storage that is never freed: objects of static lifetime may release handles during
  // program exit, after any destructor of a table object would have run.
  static inline constinit Slot* slots_ = nullptr;
  static inline constinit uint32_t size_ = 0;
  static inline constinit uint32_t capacity_ = 0;
  static inline constinit uint32_t freeHead_ = 0;
  static inline constinit uint32_t live_ = 0;
};

}  // namespace tw::engine

template <>
struct std::hash<tw::engine::Handle> {
  size_t operator()(const tw::engine::Handle& h) const noexcept {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(h.generation) << 32) | h.index);
  }
};
