// Run-time class lookups over the engine's type registry: the classes of a module assignable to
// a type, types by name, and member flags.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/member_flags.hpp"
#include "engine/type_registry.hpp"

namespace tw::common {

class FieldInfo;

class AssemblyExtensions {
 public:
  // Concrete classes of `module` assignable to `type`, in registration order; `type` itself
  // when it is a concrete class of the module.
  static std::vector<const engine::TypeInfo*> GetClassesAssignableTo(const std::string& module,
                                                                     std::type_index type);
};

class ReflectionUtils {
 public:
  // Every registered, non-interface, non-abstract type assignable to `type`.
  static std::vector<const engine::TypeInfo*> GetAllTypes(std::type_index type);
  // The type with this full name; a name whose text before the last "." names a module is also
  // looked up as that module's class.
  static const engine::TypeInfo* GetTypeByName(const std::string& name);
  static std::string_view GetTypeNameWithoutAssembly(std::string_view text);
  static bool IsReadOnly(const engine::FieldFlags& field) {
    return field.isInitOnly || field.isLiteral;
  }
  static bool IsReadOnly(const FieldInfo& field);
  static bool IsConstant(const engine::FieldFlags& field) {
    return IsReadOnly(field) && field.isStatic;
  }
  static bool IsConstant(const FieldInfo& field);
  static bool IsStatic(const engine::PropertyFlags& property) {
    return property.hasGetter && property.getterIsStatic;
  }
  static bool IsStatic(const engine::EventFlags& event) {
    return event.hasAdd && event.addIsStatic;
  }
};

}  // namespace tw::common
