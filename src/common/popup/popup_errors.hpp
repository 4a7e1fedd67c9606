// The programming errors of the popup system: they fail hard, with the texts callers see.
#pragma once

#include <stdexcept>
#include <string>

namespace tw::common {

// The popup manager was used while no container was set up.
class NoActivePopupContainer : public std::runtime_error {
 public:
  NoActivePopupContainer()
      : std::runtime_error("There is no active PopupParentBehaviour in the scene") {}
};

// A popup type that has neither an instance nor a template; `typeName` is the type's full name
// ("" when a name was asked for that resolves to no popup type).
class PopupTypeNotFound : public std::runtime_error {
 public:
  explicit PopupTypeNotFound(const std::string& typeName);
};

}  // namespace tw::common
