// The base of every extension: a component on the host's object tree that the host initialises
// once, in dependency order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/app/extension_dependency.hpp"
#include "common/app/injectable_behaviour.hpp"

namespace tw::common {

class AppController;

class AppExtension : public InjectableBehaviour<AppController> {
 public:
  // Calls exactly one of the callbacks exactly once, before returning or later on the main thread.
  virtual void Initialize(std::function<void()> onComplete,
                          std::function<void(const std::string&)> onFailed) = 0;

  // Own declarations first, then inherited ones (see TW_EXTENSION_DEPENDENCIES).
  virtual void CollectDependencies(std::vector<ExtensionDependency>& out) const { (void)out; }
  std::vector<ExtensionDependency> Dependencies() const {
    std::vector<ExtensionDependency> out;
    CollectDependencies(out);
    return out;
  }
};

}  // namespace tw::common
