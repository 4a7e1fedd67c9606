// The type registry's entries and lookups.
#include "engine/type_registry.hpp"

#include <algorithm>

namespace tw::engine {

// Keeps one entry per class, which RegisterTypeFacts builds and Register adds or merges; both maps
// point into entries owned by types_, so a returned reference stays valid as the registry grows.
// Questions about inheritance are answered by walking the registered bases from entry to entry. A
// facet attached here is dropped when one of the same runtime type is already present, and it must
// not be null.
void TypeInfo::Attach(std::unique_ptr<TypeFacet> facet) {
  const TypeFacet& added = *facet;
  bool known =
      std::any_of(facets_.begin(), facets_.end(), [&](const std::unique_ptr<TypeFacet>& existing) {
        const TypeFacet& kept = *existing;
        return typeid(kept) == typeid(added);
      });
  if (!known) facets_.push_back(std::move(facet));
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Register(TypeInfo info) {
  // A repeated registration only adds bases: {A} followed by {A, B} gives {A, B}. The module, kind
  // and abstract flag of the first one stay.
  if (auto it = byType_.find(info.type); it != byType_.end()) {
    TypeInfo& existing = *it->second;
    for (const auto& base : info.bases)
      if (std::find(existing.bases.begin(), existing.bases.end(), base) == existing.bases.end())
        existing.bases.push_back(base);
    return existing;
  }
  TypeInfo& added = *types_.emplace_back(std::make_unique<TypeInfo>(std::move(info)));
  byType_.emplace(added.type, &added);
  byName_.emplace(added.fullName, &added);  // the first of two same-named classes keeps the name
  return added;
}

TypeInfo& RegisterTypeFacts(std::type_index type, std::string_view module, TypeKind kind,
                            bool isAbstract, std::initializer_list<std::type_index> bases) {
  TypeInfo info;
  info.type = type;
  info.fullName = TypeName(type);
  info.module = module;
  info.kind = kind;
  info.isAbstract = isAbstract;
  info.bases = bases;
  return TypeRegistry::Instance().Register(std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view fullName) const {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  auto it = byName_.find(fullName);
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::TypesOfModule(std::string_view module) const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_)
    if (t->module == module) out.push_back(t.get());
  return out;
}

std::vector<const TypeInfo*> TypeRegistry::AllTypes() const {
  std::vector<const TypeInfo*> out;
  out.reserve(types_.size());
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

// Follows bases recursively: if C lists B and B lists A, C reaches A through B's entry. If B is
// not registered the walk ends there, so C is assignable to B but not to A.
bool TypeRegistry::IsAssignable(std::type_index from, std::type_index to) const {
  if (from == to) return true;
  const TypeInfo* info = Find(from);
  if (!info) return false;
  return std::any_of(info->bases.begin(), info->bases.end(),
                     [&](std::type_index base) { return IsAssignable(base, to); });
}

}  // namespace tw::engine
