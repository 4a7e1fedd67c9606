// Base of all behaviour: a component lives on one object and gets the engine's life-cycle calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/component_list.hpp"
#include "engine/handle.hpp"
#include "engine/ref.hpp"
#include "engine/timed_step.hpp"

namespace tw::engine {

class Object;
class Transform;
class World;

class Component {
 public:
  Component() : handle_(HandleTable::Acquire(this)) {}
  virtual ~Component() { HandleTable::Release(handle_); }
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabledCalled_; }
  // Asked to go, itself or with its object.
  bool isDestroyed() const;

  template <typename T>
  T* GetComponent() const;

  // Starts a frame-by-frame routine owned by this component; it ends with the component.
  TimedStepHandle StartTimedStep(TimedStep routine);
  void StopTimedStep(TimedStepHandle handle);
  void StopAllTimedSteps();

  Handle handle() const { return handle_; }

  // The callbacks class T overrides (between Component and T); worked out at compile time.
  template <typename T>
  static constexpr CallbackMask OverriddenCallbacks();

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
  friend class ComponentList;

  // Destruction has calls to make or timed steps to end for it.
  bool NeedsTeardown() const {
    constexpr CallbackMask kTeardownCalls =
        CallbackBit(Callback::OnDisable) | CallbackBit(Callback::OnDestroy);
    return startedTimedSteps_ || (callbacks_ & kTeardownCalls) != 0;
  }

  Object* object_ = nullptr;
  const std::type_info* exactType_ = nullptr;  // set when added, for exact-type lookups
  Handle handle_;
  // Position in each of the world's frame lists (Update, LateUpdate, OnGUI, then Start), or -1.
  std::array<int32_t, kFrameCallbackCount + 1> listIndex_{-1, -1, -1, -1};
  CallbackMask callbacks_ = 0;
  bool startedTimedSteps_ = false;  // only then has teardown any timed steps to stop
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable yet
  bool destroyRequested_ = false;
  bool destroyed_ = false;  // OnDestroy ran; freed at the end of the frame
};

namespace detail {
// A class derived from T may name T's protected members, which is all the check needs. The type
// of &Probe::Update names the class that declares the Update found from T: Component itself
// when no class in between overrides it. Classes it cannot probe (final, private overrides)
// count as overriding everything, which is always correct, only slower.
template <typename T>
struct CallbackProbe : T {
  using Base = void (Component::*)();
  template <typename Member>
  static constexpr CallbackMask Bit(Callback callback) {
    return std::is_same_v<Member, Base> ? 0 : CallbackBit(callback);
  }
  static constexpr CallbackMask Mask() {
    if constexpr (requires {
                    &CallbackProbe::Update;
                    &CallbackProbe::LateUpdate;
                    &CallbackProbe::OnGUI;
                    &CallbackProbe::OnDisable;
                    &CallbackProbe::OnDestroy;
                  }) {
      return Bit<decltype(&CallbackProbe::Update)>(Callback::Update) |
             Bit<decltype(&CallbackProbe::LateUpdate)>(Callback::LateUpdate) |
             Bit<decltype(&CallbackProbe::OnGUI)>(Callback::OnGUI) |
             Bit<decltype(&CallbackProbe::OnDisable)>(Callback::OnDisable) |
             Bit<decltype(&CallbackProbe::OnDestroy)>(Callback::OnDestroy);
    } else {
      return kAllCallbacks;
    }
  }
};
}  // namespace detail

template <typename T>
constexpr CallbackMask Component::OverriddenCallbacks() {
  if constexpr (std::is_final_v<T>)
    return kAllCallbacks;
  else
    return detail::CallbackProbe<T>::Mask();
}

}  // namespace tw::engine

#include "engine/object.hpp"

namespace tw::engine {
template <typename T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

inline bool Component::isDestroyed() const { return destroyRequested_ || object_->isDestroyed(); }
}  // namespace tw::engine
