// Weak handles to engine objects and components: they read empty once the target is destroyed.
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/handle.hpp"

namespace tw::engine {

class Object;
class Component;

// A Ref is the target's 8-byte handle: copying it is a plain copy, and reading it checks the
// slot's generation, so a destroyed or recycled target reads as none.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // T must offer handle(), as Object and Component do.
  Ref(T* target) : handle_(target ? target->handle() : Handle{}) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    void* target = HandleTable::Resolve(handle_);
    if (!target) return nullptr;
    // Slots hold the Object or Component base pointer; T derives from one of them.
    if constexpr (std::is_base_of_v<Object, T>)
      return static_cast<T*>(static_cast<Object*>(target));
    else
      return static_cast<T*>(static_cast<Component*>(target));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

  void reset() { handle_ = {}; }
  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

}  // namespace tw::engine
