// Object hierarchy: parenting, sibling order, activation and component attachment.
#include "engine/object.hpp"

#include <algorithm>

#include "engine/component.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace tw::engine {

Object::Object(Scene& scene, std::string name)
    : scene_(&scene), handle_(HandleTable::Acquire(this)), name_(std::move(name)) {}

Object::~Object() {
  // Children go before components, mirroring teardown order.
  children_.clear();
  components_.clear();
  // Released last, so the handle still resolves while children and components are being destroyed.
  HandleTable::Release(handle_);
}

Scene* Object::scene() const { return scene_; }

// A request on any ancestor counts for the whole subtree, so descendants need no flag of their
// own.
bool Object::isDestroyed() const {
  for (const Object* o = this; o; o = o->parent_)
    if (o->destroyRequested_) return true;
  return false;
}

// Keeps subtreeDemand_ equal to an object's own demand plus that of all its descendants: +1 on a
// grandchild also adds 1 to its parent and grandparent.
void Object::AdjustDemand(int32_t delta) {
  demand_ += delta;
  for (Object* o = this; o; o = o->parent_) o->subtreeDemand_ += delta;
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

// Under an inactive parent only the flag changes: the object is inactive in the hierarchy before
// and after, so no component is called until the parent is activated.
void Object::SetActive(bool active) {
  if (active_ == active) return;
  bool wasActive = activeInHierarchy();
  active_ = active;
  bool isActive = activeInHierarchy();
  if (wasActive != isActive) PropagateActivation(isActive);
}

void Object::PropagateActivation(bool becameActive) {
  // This object's own flag may be the one that just changed; below it, inactive children were
  // inactive before and stay so.
  // Index loops: a life-cycle call may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.isDestroyed()) continue;
    if (becameActive)
      world().ActivateComponent(c);
    else
      world().DeactivateComponent(c);
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_) children_[i]->PropagateActivation(becameActive);
}

Object& Object::CreateChild(std::string name) {
  // Trees are built child by child: room for a few at once spares the growth steps.
  if (children_.empty()) children_.reserve(kFirstCapacity);
  children_.push_back(std::make_unique<Object>(*scene_, std::move(name)));
  Object& child = *children_.back();
  child.parent_ = this;
  return child;
}

// An object without a parent is listed in its scene's roots, so it needs a scene here. The answer
// follows parent_, which is why SetParent asks once before and once after changing it.
std::vector<std::unique_ptr<Object>>& Object::siblingList() {
  return parent_ ? parent_->children_ : scene_->roots_;
}

void Object::SetParent(Object* newParent, int siblingIndex, bool keepWorldPose) {
  for (Object* p = newParent; p; p = p->parent_)
    if (p == this) return;  // never under itself
  Transform::Pose pose = transform_.worldPose();
  bool wasActive = activeInHierarchy();
  bool wasDestroyed = isDestroyed();
  for (Object* p = parent_; p; p = p->parent_) p->subtreeDemand_ -= subtreeDemand_;

  auto& from = siblingList();
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& o) { return o.get() == this; });
  std::unique_ptr<Object> owned = std::move(*it);
  from.erase(it);

  parent_ = newParent;
  Scene* targetScene = newParent ? newParent->scene_ : scene_;
  VisitSubtree([&](const Object& o) { const_cast<Object&>(o).scene_ = targetScene; }, true);
  auto& to = siblingList();
  if (siblingIndex < 0 || siblingIndex > static_cast<int>(to.size()))
    siblingIndex = static_cast<int>(to.size());
  to.insert(to.begin() + siblingIndex, std::move(owned));
  for (Object* p = parent_; p; p = p->parent_) p->subtreeDemand_ += subtreeDemand_;

  // A new parent means a new world pose unless the local one is recomputed to keep it.
  if (keepWorldPose)
    transform_.SetWorldPose(pose);
  else
    transform_.MarkChanged();
  world().OnReparented(*this, wasDestroyed);
  bool isActive = activeInHierarchy();
  if (wasActive != isActive) PropagateActivation(isActive);
}

int Object::GetSiblingIndex() const {
  auto& list = const_cast<Object*>(this)->siblingList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::SetSiblingIndex(int index) {
  auto& list = siblingList();
  int current = GetSiblingIndex();
  int last = static_cast<int>(list.size()) - 1;
  // Any index out of range, negative ones included, means the last place.
  if (index < 0 || index > last) index = last;
  if (current == index) return;
  // One rotation moves the object and shifts the ones in between, keeping their order.
  auto first = list.begin();
  // In A B C D, moving D from 3 to 1 gives A D B C; moving A from 0 to 2 gives B C A D.
  if (index < current)
    std::rotate(first + index, first + current, first + current + 1);
  else
    std::rotate(first + current, first + current + 1, first + index + 1);
}

// Looks at direct children only; among equal names the first in sibling order wins.
Object* Object::FindChild(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name() == name) return child.get();
  return nullptr;
}

Component& Object::Attach(std::unique_ptr<Component> component, const std::type_info& type,
                          uint8_t callbacks) {
  component->object_ = this;
  component->exactType_ = &type;
  component->callbacks_ = callbacks;
  components_.push_back(std::move(component));
  Component& attached = *components_.back();
  if (attached.NeedsTeardown()) AdjustDemand(1);
  if (attached.NeedsTeardown() && isDestroyed()) world().OnComponentAddedToDestroyed(*this);
  world().OnComponentAttached(attached);
  return attached;
}

}  // namespace tw::engine
