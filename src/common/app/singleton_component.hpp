// Base of components of which one instance exists per world at a time; the newest one wins.
#pragma once

#include "engine/component.hpp"
#include "engine/log.hpp"
#include "engine/ref.hpp"
#include "engine/world.hpp"

namespace tw::common {

template <typename T>
class SingletonComponent : public engine::Component {
 public:
  // The registered instance of T in the current world, or null (also when there is no world).
  // It reads null once that instance is destroyed, so a stale host is never handed out.
  static T* instance() {
    return engine::World::HasCurrent() ? InstanceIn(engine::World::Current()) : nullptr;
  }

  // The registered instance of T in `world`, or null.
  static T* InstanceIn(engine::World& world) {
    const auto* registration = world.services().Find<Registration>();
    return registration ? registration->instance.get() : nullptr;
  }

 protected:
  // Derived classes that override Awake call this first. The registration is the component's
  // own world's, so a host in another world neither sees nor replaces it.
  void Awake() override {
    auto& registration = world().services().template Get<Registration>();
    if (registration.instance)
      engine::log::Error("{}: singleton double initialized.", object().name());
    registration.instance = engine::Ref<T>(static_cast<T*>(this));
  }

 private:
  struct Registration {
    engine::Ref<T> instance;
  };
};

}  // namespace tw::common
