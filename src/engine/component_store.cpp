// Growth and teardown of an object's component storage.
#include "engine/component_store.hpp"

#include <utility>

#include "engine/component.hpp"

namespace tw::engine {

// Clearing first destroys the components in the order they were added; delete[] alone would go
// backwards.
ComponentStore::~ComponentStore() {
  clear();
  delete[] heap_;
}

void ComponentStore::push_back(Owned component) {
  if (size_ == capacity_) Grow();
  data()[size_++] = std::move(component);
}

void ComponentStore::clear() {
  Owned* items = data();
  for (uint32_t i = 0; i < size_; ++i) items[i].reset();
  size_ = 0;
}

void ComponentStore::Grow() {
  // Capacity runs 1, 4, 8, 16.
  uint32_t capacity = capacity_ == 1 ? 4 : capacity_ * 2;
  auto* grown = new Owned[capacity];
  // Fetched before heap_ changes: on the first growth this is the inline slot.
  Owned* items = data();
  for (uint32_t i = 0; i < size_; ++i) grown[i] = std::move(items[i]);
  delete[] heap_;
  heap_ = grown;
  capacity_ = capacity;
}

}  // namespace tw::engine
