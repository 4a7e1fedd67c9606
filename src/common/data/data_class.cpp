// Data classes as the type registry knows them.
#include "common/data/data_class.hpp"

namespace tw::common {
namespace {
// Finds a class's entry in the engine's type registry by name or C++ type and narrows it to the
// DataClass facet, passing a missing entry on as null.
const DataClass* DataClassOf(const engine::TypeInfo* entry) {
  return entry ? entry->Facet<DataClass>() : nullptr;
}
}  // namespace

const DataClass* DataClass::Find(std::string_view fullName) {
  return DataClassOf(engine::TypeRegistry::Instance().FindByName(fullName));
}

const DataClass* DataClass::Find(std::type_index type) {
  return DataClassOf(engine::TypeRegistry::Instance().Find(type));
}

std::shared_ptr<AbstractData> CreateDataObject(std::string_view fullName) {
  const DataClass* dataClass = DataClass::Find(fullName);
  // Create() itself returns null for a null factory, so only the lookup needs a check.
  return dataClass ? dataClass->Create() : nullptr;
}

}  // namespace tw::common
