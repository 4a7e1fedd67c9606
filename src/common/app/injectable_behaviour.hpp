// Access to the single host for components (the base of every extension).
#pragma once

#include "engine/component.hpp"

namespace tw::common {

template <typename T>
class InjectableBehaviour : public engine::Component {
 public:
  // The current single instance of T (the host, for T = AppController), or null.
  T* app() const { return T::instance(); }
};

}  // namespace tw::common
