// Field registration for data classes: `TW_DATA_FIELDS(Class, Base, field...)` publishes a
// class's public fields to binding and registers the class, with its base, in the type registry.
// Light on purpose, since every record header includes it: the per-field binding code lives in
// field_binding.hpp and is compiled once per class, where TW_DATA_FIELDS_BINDING stands.
#pragma once

#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/data/data_class.hpp"
#include "common/data/field_info.hpp"
#include "common/type_module.hpp"

namespace tw::common {

namespace detail {

// One entry per data class: the type facts with its base, and the binding's facet. The factory
// comes from the class's binding source file, so that the headers' includers do not compile it.
template <typename Class, typename Base>
bool RegisterDataClass(std::string_view module) {
  engine::RegisterType<Class, Base>(module).Attach(
      std::make_unique<DataClass>(&Class::TwAllFields, Class::TwFactory()));
  return true;
}

}  // namespace detail

}  // namespace tw::common

// Publishes the listed public fields of `Class` (in declaration order; `Base`'s fields follow
// them) and registers `Class` with the type registry: its full type name, its base, the module
// its namespace declares (TW_TYPE_MODULE), its field list and, when it can be created without
// arguments, its factory. Use once per data class, inside the class, with an empty list for a
// class that adds no fields, and put TW_DATA_FIELDS_BINDING(Class) in one source file. Leaves
// the access level at public.
#define TW_DATA_FIELDS(Class, Base, ...)                                               \
 public:                                                                               \
  using TwFieldsBase = Base;                                                           \
  static constexpr const char* TwFieldNames() { return #__VA_ARGS__; }                 \
  static const ::tw::common::FieldList& TwAllFields();                                 \
  static ::tw::common::DataClass::Factory TwFactory();                                 \
  const ::tw::common::FieldList& DataFields() const override { return TwAllFields(); } \
  auto TwFieldRefs() { return std::tie(__VA_ARGS__); }                                 \
  auto TwFieldRefs() const { return std::tie(__VA_ARGS__); }                           \
                                                                                       \
 private:                                                                              \
  static inline const bool twDataClassRegistered_ =                                    \
      ::tw::common::detail::RegisterDataClass<Class, Base>(kTypeModule);               \
                                                                                       \
 public:
