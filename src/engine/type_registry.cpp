// The type registry's lookups.
#include "engine/type_registry.hpp"

namespace tw::engine {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Register(TypeInfo info) {
  auto it = byType_.find(info.type);
  if (it != byType_.end()) {
    TypeInfo& existing = types_[it->second];
    for (auto& base : info.bases) existing.bases.push_back(base);
    for (auto& field : info.fields) existing.fields.push_back(field);
    for (auto& property : info.properties) existing.properties.push_back(property);
    for (auto& event : info.events) existing.events.push_back(event);
    return existing;
  }
  byType_.emplace(info.type, types_.size());
  types_.push_back(std::move(info));
  return types_.back();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : &types_[it->second];
}

const TypeInfo* TypeRegistry::FindByName(const std::string& fullName) const {
  for (const auto& t : types_)
    if (t.fullName == fullName) return &t;
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::TypesOfModule(const std::string& module) const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_)
    if (t.module == module) out.push_back(&t);
  return out;
}

std::vector<const TypeInfo*> TypeRegistry::AllTypes() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(&t);
  return out;
}

bool TypeRegistry::IsAssignable(std::type_index from, std::type_index to) const {
  if (from == to) return true;
  const TypeInfo* info = Find(from);
  if (!info) return false;
  for (const auto& base : info->bases)
    if (IsAssignable(base, to)) return true;
  return false;
}

}  // namespace tw::engine
