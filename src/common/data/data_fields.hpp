// Field registration for data classes: `TW_DATA_FIELDS(Class, Base, field...)` publishes a
// class's public fields to binding and registers the class by its full type name. Light on
// purpose, since every record header includes it: the per-field binding code lives in
// field_binding.hpp and is compiled once per class, where TW_DATA_FIELDS_BINDING stands.
#pragma once

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/data/data_class_registry.hpp"
#include "common/data/field_info.hpp"
#include "engine/type_name.hpp"

namespace tw::common {

namespace detail {

template <typename Class>
bool RegisterDataClass() {
  DataClassRegistry::Factory factory;
  if constexpr (std::is_default_constructible_v<Class> && !std::is_abstract_v<Class>) {
    factory = [] { return std::static_pointer_cast<AbstractData>(std::make_shared<Class>()); };
  }
  DataClassRegistry::Instance().Add(
      {engine::TypeName<Class>(), typeid(Class), &Class::TwAllFields, std::move(factory)});
  return true;
}

}  // namespace detail

}  // namespace tw::common

// Publishes the listed public fields of `Class` (in declaration order; `Base`'s fields follow
// them) and registers `Class` by its full type name. Use once per data class, inside the class,
// with an empty list for a class that adds no fields, and put TW_DATA_FIELDS_BINDING(Class) in
// one source file. Leaves the access level at public.
#define TW_DATA_FIELDS(Class, Base, ...)                                               \
 public:                                                                               \
  using TwFieldsBase = Base;                                                           \
  static constexpr const char* TwFieldNames() { return #__VA_ARGS__; }                 \
  static const ::tw::common::FieldList& TwAllFields();                                 \
  const ::tw::common::FieldList& DataFields() const override { return TwAllFields(); } \
  auto TwFieldRefs() { return std::tie(__VA_ARGS__); }                                 \
  auto TwFieldRefs() const { return std::tie(__VA_ARGS__); }                           \
                                                                                       \
 private:                                                                              \
  static inline const bool twDataClassRegistered_ =                                    \
      ::tw::common::detail::RegisterDataClass<Class>();                                \
                                                                                       \
 public:
