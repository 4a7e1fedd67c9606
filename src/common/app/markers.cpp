// The search below a view and the line that says what a binding could not find.
#include "common/app/markers.hpp"

#include "engine/log.hpp"

namespace tw::common {

engine::Object* BindUIElement::FindDescendant(const engine::Object& root, std::string_view name) {
  for (const auto& child : root.children()) {
    if (child->name() == name) return child.get();
    if (engine::Object* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

void BindUIElement::LogMissing(const engine::Object& view, std::string_view childName,
                               const std::string& typeName, bool childFound) {
  if (childFound)
    engine::log::Error("{}: the child '{}' has no {}.", view.name(), childName, typeName);
  else
    engine::log::Error("{}: there is no child named '{}' (for a {}).", view.name(), childName,
                       typeName);
}

}  // namespace tw::common
