// The data binding's facet of a class's entry in the type registry: the class's field list and,
// when it can be created without arguments, its factory; so stored objects can be recreated as
// objects of their own class.
#pragma once

#include <memory>
#include <string_view>
#include <typeindex>

#include "engine/type_registry.hpp"

namespace tw::common {

class AbstractData;
class FieldList;

class DataClass final : public engine::TypeFacet {
 public:
  using FieldsOf = const FieldList& (*)();
  using Factory = std::shared_ptr<AbstractData> (*)();

  DataClass(FieldsOf fields, Factory factory) : fields_(fields), factory_(factory) {}

  const FieldList& fields() const { return fields_(); }
  // A new object of the class, or null when the class is abstract or needs arguments.
  std::shared_ptr<AbstractData> Create() const { return factory_ ? factory_() : nullptr; }

  // The data class registered under this full type name, or null.
  static const DataClass* Find(std::string_view fullName);
  static const DataClass* Find(std::type_index type);

 private:
  FieldsOf fields_;  // built on first use, after every base's list
  Factory factory_;
};

// A new object of the data class with this full type name, or null when there is no such data
// class or it cannot be created without arguments.
std::shared_ptr<AbstractData> CreateDataObject(std::string_view fullName);

}  // namespace tw::common
