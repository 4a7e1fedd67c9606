// Base of all behaviour: a component lives on one object and gets the engine's life-cycle calls.
#pragma once

#include <string>

#include "engine/ref.hpp"
#include "engine/timed_step.hpp"

namespace tw::engine {

class Object;
class Transform;
class World;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyRequested_; }

  template <typename T>
  T* GetComponent() const;

  // Starts a frame-by-frame routine owned by this component; it ends with the component.
  TimedStepHandle StartTimedStep(TimedStep routine);
  void StopTimedStep(TimedStepHandle handle);
  void StopAllTimedSteps();

  const LifetimeToken& lifetime() const { return lifetime_; }

 protected:
  // Life-cycle calls, in the order the engine makes them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Object;
  friend class World;

  Object* object_ = nullptr;
  LifetimeToken lifetime_ = std::make_shared<Lifetime>();
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable yet
  bool destroyRequested_ = false;
};

}  // namespace tw::engine

#include "engine/object.hpp"

namespace tw::engine {
template <typename T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
}  // namespace tw::engine
