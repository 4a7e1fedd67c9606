// The ordered components of one object: the first lives in the object itself, so that the common
// object with one component costs no block of its own; more go to one heap array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tw::engine {

class Component;

class ComponentStore {
 public:
  using Owned = std::unique_ptr<Component>;

  ComponentStore() = default;
  ~ComponentStore();
  ComponentStore(const ComponentStore&) = delete;
  ComponentStore& operator=(const ComponentStore&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Owned& operator[](size_t index) const { return data()[index]; }
  const Owned& back() const { return data()[size_ - 1]; }
  const Owned* begin() const { return data(); }
  const Owned* end() const { return data() + size_; }

  void push_back(Owned component);
  // Destroys the components in order; the storage stays.
  void clear();
  // Destroys the components `remove` picks, in order, and closes the gaps keeping the order of
  // the others.
  template <typename Predicate>
  void EraseIf(Predicate remove);

 private:
  const Owned* data() const { return heap_ ? heap_ : &inline_; }
  Owned* data() { return heap_ ? heap_ : &inline_; }
  void Grow();

  Owned inline_;
  Owned* heap_ = nullptr;  // holds all of them once there is more than one
  uint32_t size_ = 0;
  uint32_t capacity_ = 1;
};

template <typename Predicate>
void ComponentStore::EraseIf(Predicate remove) {
  Owned* items = data();
  uint32_t kept = 0;
  for (uint32_t i = 0; i < size_; ++i) {
    if (remove(items[i])) {
      items[i].reset();
    } else {
      if (kept != i) items[kept] = std::move(items[i]);
      ++kept;
    }
  }
  size_ = kept;
}

}  // namespace tw::engine
