// Base of components of which one instance exists at a time; the newest one wins.
#pragma once

#include "engine/component.hpp"
#include "engine/log.hpp"
#include "engine/ref.hpp"

namespace tw::common {

template <typename T>
class SingletonComponent : public engine::Component {
 public:
  // The registered instance of T, or null. It reads null once that instance is destroyed, so a
  // stale host is never handed out.
  static T* instance() { return _instance.get(); }

 protected:
  // Derived classes that override Awake call this first.
  void Awake() override {
    if (_instance) engine::log::Error("{}: singleton double initialized.", object().name());
    _instance = engine::Ref<T>(static_cast<T*>(this));
  }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace tw::common
