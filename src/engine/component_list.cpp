// Per-callback component lists with stable order and holes closed in one pass.
#include "engine/component_list.hpp"

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace tw::engine {

// Each component stores its own position in the list, so adding, removing and lookup need no
// search. Removal leaves a null, which keeps the other indexes valid during a loop, until Compact
// renumbers what is left. The object's demand follows membership.
void ComponentList::Add(Component& component) {
  int32_t& index = component.listIndex_[slot_];
  if (index >= 0) return;
  index = static_cast<int32_t>(items_.size());
  items_.push_back(&component);
  component.object_->AdjustDemand(1);
}

void ComponentList::Remove(Component& component) {
  int32_t& index = component.listIndex_[slot_];
  if (index < 0) return;
  items_[static_cast<size_t>(index)] = nullptr;
  index = -1;
  ++holes_;
  component.object_->AdjustDemand(-1);
}

bool ComponentList::Contains(const Component& component) const {
  return component.listIndex_[slot_] >= 0;
}

void ComponentList::Compact() {
  if (holes_ == 0) return;
  size_t kept = 0;
  for (Component* c : items_) {
    if (!c) continue;
    c->listIndex_[slot_] = static_cast<int32_t>(kept);
    // Writing never overtakes reading: in [A, null, C], C moves from index 2 to 1.
    items_[kept++] = c;
  }
  items_.resize(kept);
  holes_ = 0;
}

void ComponentList::Clear() {
  for (Component* c : items_) {
    if (!c) continue;
    c->listIndex_[slot_] = -1;
    c->object_->AdjustDemand(-1);
  }
  items_.clear();
  holes_ = 0;
}

}  // namespace tw::engine
