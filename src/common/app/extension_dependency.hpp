// Declared dependencies of extensions: several per class, in declaration order, inherited.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/type_name.hpp"

namespace tw::common {

// Names one extension class (or a base class of one) that an extension must start after.
struct ExtensionDependency {
  std::string dependency;                               // the full type name, for log lines
  bool (*matches)(const engine::Component&) = nullptr;  // the component is of that type or derived

  template <typename D>
  static ExtensionDependency Of() {
    return {engine::TypeName<D>(),
            [](const engine::Component& c) { return dynamic_cast<const D*>(&c) != nullptr; }};
  }
};

}  // namespace tw::common

// Declares the dependencies of an extension class; a derived class without its own declaration
// inherits its base's, and one with its own lists them before the inherited ones.
#define TW_EXTENSION_DEPENDENCIES(Base, ...)                                                     \
  void CollectDependencies(std::vector<::tw::common::ExtensionDependency>& out) const override { \
    ::tw::common::detail::AppendDependencies<__VA_ARGS__>(out);                                  \
    Base::CollectDependencies(out);                                                              \
  }

namespace tw::common::detail {
template <typename... Ds>
void AppendDependencies(std::vector<ExtensionDependency>& out) {
  (out.push_back(ExtensionDependency::Of<Ds>()), ...);
}
}  // namespace tw::common::detail
