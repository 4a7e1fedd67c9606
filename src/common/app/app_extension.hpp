// The base of every extension: a component on the host's object tree that the host initialises
// once, in dependency order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/app/extension_dependency.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "common/type_module.hpp"
#include "engine/type_registry.hpp"

namespace tw::common {

class AppController;

// Every extension class registers itself with TW_REGISTER_CLASS, so that the host's lookups by
// a type known only at run time, and the module lookups, find it through its bases.
class AppExtension : public InjectableBehaviour<AppController> {
  TW_REGISTER_CLASS(AppExtension, InjectableBehaviour<AppController>)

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
