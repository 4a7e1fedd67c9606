// Engine objects: a name, an active flag, a parent, ordered children, a transform and an
// ordered list of components, all owned by the object.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/component_store.hpp"
#include "engine/handle.hpp"
#include "engine/ref.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"

namespace tw::engine {

class Component;
class Scene;
class World;

class Object {
 public:
  // Made by its scene or its parent, never on its own.
  Object(Scene& scene, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Hidden objects are not shown in tools; not-saved objects are never written out.
  bool hidden = false;
  bool dontSave = false;

  Object* parent() const { return parent_; }
  Scene* scene() const;
  World& world() const { return scene_->world(); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Children in sibling order.
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  Object& CreateChild(std::string name);
  // Moves this object under `newParent` (null: to the root of its scene) at `siblingIndex`
  // (-1: last). With `keepWorldPose` its world position, rotation and scale stay as they were;
  // otherwise its local ones do.
  void SetParent(Object* newParent, int siblingIndex = -1, bool keepWorldPose = false);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  Object* FindChild(std::string_view name) const;

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);
  // The first component of exactly type T, else the first one derived from T.
  template <typename T>
  T* GetComponent() const;
  // Depth first in hierarchy order, this object first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const ComponentStore& components() const { return components_; }

  // Calls `visit` for every object of the subtree, depth first in hierarchy order.
  template <typename F>
  void VisitSubtree(F&& visit, bool includeInactive) const;

  // Asked to go, itself or with an object above it.
  bool isDestroyed() const;
  Handle handle() const { return handle_; }

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  friend class ComponentList;

  Component& Attach(std::unique_ptr<Component> component, const std::type_info& type,
                    uint8_t callbacks);
  // Counts a frame-list entry or a need for calls at teardown of one of its components.
  void AdjustDemand(int32_t delta);
  std::vector<std::unique_ptr<Object>>& siblingList();
  void PropagateActivation(bool becameActive);

  // What destruction and activation walk comes first, so a walk touches one cache line.
  bool active_ = true;
  bool destroyRequested_ = false;  // set on the root of a destroyed subtree only
  bool queuedForDestruction_ = false;
  bool childrenDirty_ = false;  // destroyed children wait to be removed at the end of the frame
  bool componentsDirty_ = false;
  // What destruction has to do for its components (frame-list entries to leave, components
  // with calls or timed steps to end), and the same summed over its subtree: a destroyed
  // subtree is walked only where there is something to do, so passive parts cost nothing
  // until they are freed.
  int32_t demand_ = 0;
  int32_t subtreeDemand_ = 0;
  Object* parent_ = nullptr;
  // The first child makes room for this many (components grow in their own store).
  static constexpr size_t kFirstCapacity = 4;
  std::vector<std::unique_ptr<Object>> children_;
  ComponentStore components_;
  Scene* scene_;  // never null; its world is this object's
  Handle handle_;
  std::string name_;
  Transform transform_{*this};
};

}  // namespace tw::engine

#include "engine/component.hpp"

namespace tw::engine {

template <typename T, typename... Args>
T& Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  Attach(std::move(component), typeid(T), Component::OverriddenCallbacks<T>());
  return ref;
}

template <typename T>
T* Object::GetComponent() const {
  // The exact type is the common case and costs a pointer comparison per component.
  for (const auto& c : components_)
    if (c->exactType_ == &typeid(T)) return static_cast<T*>(c.get());
  if constexpr (!std::is_final_v<T>) {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <typename F>
void Object::VisitSubtree(F&& visit, bool includeInactive) const {
  if (!includeInactive && !active_) return;
  visit(*this);
  for (const auto& child : children_) child->VisitSubtree(visit, includeInactive);
}

template <typename T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_) {
    if (!includeInactive && !child->activeSelf()) continue;
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  VisitSubtree(
      [&](const Object& o) {
        for (const auto& c : o.components_)
          if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      },
      includeInactive);
  return out;
}

}  // namespace tw::engine
