// Markers that tell how a view's fields are wired to the objects below it.
//
// Of the framework's four markers only the two UI bindings mean something in this code base:
//  - HideScriptAttribute hid a class's script field in an editor's inspector, and
//    DependencyAttribute showed a field only while another setting had a given value. Both only
//    shape what an inspector presents; there is no inspector here (the object trees are built by
//    code in src/app), so neither exists as a type.
//  - BindUIElement and BindUIButton find a field's component on the child object named like the
//    field, which a view still needs when its tree is built from a template: they are helpers
//    that a view calls when it is created.
#pragma once

#include <string>
#include <string_view>

#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/type_name.hpp"

namespace tw::common {

struct BindUIElement {
  // Replace a field that is already set; without it a set field is left as it is.
  bool overwrite = false;
  // The child's name when it differs from the field's.
  std::string customName;

  // The T on the first object below `view` (depth first in sibling order, inactive ones too)
  // named `customName`, or `fieldName` when that is empty. Null, with one error line naming the
  // view and the child, when there is no such child or it has no T.
  template <typename T>
  T* Find(const engine::Object& view, std::string_view fieldName) const {
    std::string_view childName = ChildName(fieldName);
    engine::Object* child = FindDescendant(view, childName);
    T* found = child ? child->GetComponent<T>() : nullptr;
    if (!found) LogMissing(view, childName, engine::TypeName<T>(), child != nullptr);
    return found;
  }

  // Sets `field` (a T* or an engine::Ref<T>) to what Find gives, unless it is already set and
  // `overwrite` is off. True when the field is set afterwards.
  template <typename T>
  bool Bind(T*& field, const engine::Object& view, std::string_view fieldName) const {
    if (!field || overwrite) field = Find<T>(view, fieldName);
    return field != nullptr;
  }
  template <typename T>
  bool Bind(engine::Ref<T>& field, const engine::Object& view, std::string_view fieldName) const {
    if (!field || overwrite) field = Find<T>(view, fieldName);
    return static_cast<bool>(field);
  }

  // The first object named `name` below `root`, depth first in sibling order; null if none.
  static engine::Object* FindDescendant(const engine::Object& root, std::string_view name);

 private:
  std::string_view ChildName(std::string_view fieldName) const {
    return customName.empty() ? fieldName : std::string_view(customName);
  }
  static void LogMissing(const engine::Object& view, std::string_view childName,
                         const std::string& typeName, bool childFound);
};

// The same binding for fields that hold buttons; kept apart so that a view's declarations say
// which of its elements are pressed.
struct BindUIButton : BindUIElement {};

}  // namespace tw::common
