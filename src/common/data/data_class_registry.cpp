// The registry of data classes by full type name.
#include "common/data/data_class_registry.hpp"

namespace tw::common {

// Holds one process-wide table of entries by full name, plus an index from C++ type to name that
// lookups by type go through first.
DataClassRegistry& DataClassRegistry::Instance() {
  static DataClassRegistry registry;
  return registry;
}

void DataClassRegistry::Add(Entry entry) {
  // Leaving before either map changes stops a repeated name from indexing a second type to the
  // first entry.
  if (byName_.count(entry.name) != 0) return;
  nameByType_.emplace(entry.type, entry.name);
  std::string name = entry.name;
  byName_.emplace(std::move(name), std::move(entry));
}

const DataClassRegistry::Entry* DataClassRegistry::Find(std::string_view fullName) const {
  auto it = byName_.find(fullName);
  // Map nodes never move, so the pointer survives later Add calls.
  return it == byName_.end() ? nullptr : &it->second;
}

const DataClassRegistry::Entry* DataClassRegistry::Find(std::type_index type) const {
  auto it = nameByType_.find(type);
  return it == nameByType_.end() ? nullptr : Find(it->second);
}

std::shared_ptr<AbstractData> DataClassRegistry::Create(std::string_view fullName) const {
  const Entry* entry = Find(fullName);
  // Calling an empty std::function would throw, hence the test.
  return entry && entry->factory ? entry->factory() : nullptr;
}

}  // namespace tw::common
