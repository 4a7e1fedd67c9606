// Weak handles to engine objects and components: they read empty once the target is destroyed.
#pragma once

#include <memory>

namespace tw::engine {

// Shared by an engine object or component and every Ref to it; it dies with its owner.
struct Lifetime {};
using LifetimeToken = std::shared_ptr<Lifetime>;

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // T must offer lifetime(), as Object and Component do.
  Ref(T* target) : target_(target) {
    if (target) token_ = target->lifetime();
  }
  template <typename U>
  Ref(const Ref<U>& other) : target_(other.get()), token_(other.token()) {}

  T* get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

  void reset() { *this = Ref(); }
  const std::weak_ptr<Lifetime>& token() const { return token_; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<Lifetime> token_;
};

}  // namespace tw::engine
