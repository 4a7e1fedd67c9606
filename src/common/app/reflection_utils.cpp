// Class lookups for code that finds its classes at run time (event tracking).
#include "common/app/reflection_utils.hpp"

#include "common/data/field_info.hpp"

namespace tw::common {
namespace {
// Answers run-time class questions by scanning the engine's type registry: lists of types
// assignable to a given type, a lookup by name that falls back to the module, and flag tests
// forwarded to the header's overloads. Nothing is cached here, so each listing walks the registry
// again and hands out the registry's own TypeInfo pointers.
bool IsConcreteClass(const engine::TypeInfo& info) {
  return info.kind == engine::TypeKind::Class && !info.isAbstract;
}
}  // namespace

std::vector<const engine::TypeInfo*> AssemblyExtensions::GetClassesAssignableTo(
    const std::string& module, std::type_index type) {
  auto& registry = engine::TypeRegistry::Instance();
  std::vector<const engine::TypeInfo*> out;
  for (const engine::TypeInfo* info : registry.TypesOfModule(module))
    if (IsConcreteClass(*info) && registry.IsAssignable(info->type, type)) out.push_back(info);
  return out;
}

// Looser than GetClassesAssignableTo: it drops only interfaces and abstract types, so any other
// kind that is assignable passes too.
std::vector<const engine::TypeInfo*> ReflectionUtils::GetAllTypes(std::type_index type) {
  auto& registry = engine::TypeRegistry::Instance();
  std::vector<const engine::TypeInfo*> out;
  for (const engine::TypeInfo* info : registry.AllTypes())
    if (info->kind != engine::TypeKind::Interface && !info->isAbstract &&
        registry.IsAssignable(info->type, type))
      out.push_back(info);
  return out;
}

const engine::TypeInfo* ReflectionUtils::GetTypeByName(const std::string& name) {
  auto& registry = engine::TypeRegistry::Instance();
  if (const engine::TypeInfo* found = registry.FindByName(name)) return found;
  // Fall back to the module named before the last ".", asked for the short name.
  auto dot = name.rfind('.');
  if (dot == std::string::npos) return nullptr;
  // For "a.b.Foo" this asks module "a.b" for the short name "Foo"; the first match in the module's
  // order wins.
  std::string module = name.substr(0, dot);
  std::string_view shortName = GetTypeNameWithoutAssembly(name);
  for (const engine::TypeInfo* info : registry.TypesOfModule(module))
    if (engine::ShortTypeName(info->fullName) == shortName) return info;
  return nullptr;
}

// The result is a view into `text`, so it must not outlive it; a text ending in "." gives an empty
// view.
std::string_view ReflectionUtils::GetTypeNameWithoutAssembly(std::string_view text) {
  auto dot = text.rfind('.');
  return dot == std::string_view::npos ? text : text.substr(dot + 1);
}

bool ReflectionUtils::IsReadOnly(const FieldInfo& field) { return IsReadOnly(field.flags()); }

bool ReflectionUtils::IsConstant(const FieldInfo& field) { return IsConstant(field.flags()); }

}  // namespace tw::common
