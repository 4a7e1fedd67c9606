// Field registration for data classes: `TW_DATA_FIELDS(Class, Base, field...)` publishes a
// class's public fields to binding and registers the class, with its base, in the type registry.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/data/cast.hpp"
#include "common/data/data_class.hpp"
#include "common/data/field_info.hpp"
#include "common/data/field_type.hpp"
#include "common/type_module.hpp"

namespace tw::common {

namespace detail {

// The top-level binding rules for one field of type T; false leaves the field unchanged.
template <typename T>
bool BindFieldValue(const Value& value, T& field) {
  using Type = FieldType<T>;
  if (value.IsListLike()) {
    if constexpr (Type::kKind == FieldKind::Sequence) {
      auto list = CastList<typename Type::Element>(value.ListItems());
      if (!list) return false;
      field = T(std::move(*list));
      return true;
    }
    return false;
  }
  if (value.IsSnapshot()) {
    if constexpr (Type::kKind == FieldKind::Dictionary) {
      auto dictionary = CastDictionary<typename Type::Element>(value.AsSnapshot());
      if (!dictionary) return false;
      field = T(std::move(*dictionary));
      return true;
    }
    return false;
  }
  std::string error;
  if constexpr (Type::kKind == FieldKind::Sequence) {
    // A single value binds to a collection as its one element.
    typename Type::Element element{};
    if (!FieldType<typename Type::Element>::Convert(value, element, error)) return false;
    field = T(std::vector<typename Type::Element>{std::move(element)});
    return true;
  } else {
    T converted{};
    if (!Type::Convert(value, converted, error)) return false;
    field = std::move(converted);
    return true;
  }
}

template <typename T>
std::type_index ElementTypeOf() {
  if constexpr (FieldType<T>::kKind == FieldKind::Sequence ||
                FieldType<T>::kKind == FieldKind::Dictionary)
    return typeid(typename FieldType<T>::Element);
  return typeid(void);
}

// Field I of Class, reached through the tuple of references that the macro declares.
template <typename Class, size_t I>
class TupleField final : public FieldInfo {
 public:
  using T = std::remove_cvref_t<
      std::tuple_element_t<I, decltype(std::declval<Class&>().TwFieldRefs())>>;
  static_assert(!std::is_const_v<std::remove_reference_t<
                    std::tuple_element_t<I, decltype(std::declval<Class&>().TwFieldRefs())>>>,
                "constant fields are never bound; leave them out of TW_DATA_FIELDS");

  using FieldInfo::FieldInfo;

  std::type_index Type() const override { return typeid(T); }
  std::type_index ElementType() const override { return ElementTypeOf<T>(); }
  std::string TypeLabel() const override { return FieldType<T>::Label(); }
  Value Get(const AbstractData& object) const override {
    return FieldType<T>::ToValue(Ref(object));
  }
  bool Bind(AbstractData& object, const Value& value) const override {
    return BindFieldValue(value, Ref(object));
  }
  bool Assign(AbstractData& object, const Value& value, std::string& error) const override {
    T converted{};
    if (!FieldType<T>::Convert(value, converted, error)) return false;
    Ref(object) = std::move(converted);
    return true;
  }
  nlohmann::ordered_json Encode(const AbstractData& object) const override {
    return FieldType<T>::Encode(Ref(object));
  }
  bool Decode(AbstractData& object, const nlohmann::ordered_json& json,
              std::string& error) const override {
    T decoded{};
    if (!FieldType<T>::Decode(json, decoded, error)) return false;
    Ref(object) = std::move(decoded);
    return true;
  }

 protected:
  void* Address(AbstractData& object) const override { return &Ref(object); }

 private:
  static T& Ref(AbstractData& object) {
    return std::get<I>(static_cast<Class&>(object).TwFieldRefs());
  }
  static const T& Ref(const AbstractData& object) {
    return std::get<I>(static_cast<const Class&>(object).TwFieldRefs());
  }
};

// Splits the macro's stringised field list ("defId, level") into names.
std::vector<std::string> SplitFieldNames(const char* names);

template <typename Class, size_t... I>
std::vector<std::unique_ptr<FieldInfo>> MakeOwnFields(const std::vector<std::string>& names,
                                                      std::index_sequence<I...>) {
  std::vector<std::unique_ptr<FieldInfo>> fields;
  (fields.push_back(std::make_unique<TupleField<Class, I>>(names[I])), ...);
  return fields;
}

template <typename Class, typename Base>
const FieldList& BuildFieldList(const char* names) {
  static_assert(std::is_base_of_v<Base, Class>, "TW_DATA_FIELDS: Base must be a base of Class");
  using Refs = decltype(std::declval<Class&>().TwFieldRefs());
  static const FieldList fields(
      MakeOwnFields<Class>(SplitFieldNames(names),
                                 std::make_index_sequence<std::tuple_size_v<Refs>>{}),
      Base::TwAllFields());
  return fields;
}

// One entry per data class: the type facts with its base, and the binding's facet.
template <typename Class, typename Base>
bool RegisterDataClass(std::string_view module) {
  DataClass::Factory factory = nullptr;
  if constexpr (std::is_default_constructible_v<Class> && !std::is_abstract_v<Class>) {
    factory = [] { return std::static_pointer_cast<AbstractData>(std::make_shared<Class>()); };
  }
  engine::RegisterType<Class, Base>(module).Attach(
      std::make_unique<DataClass>(&Class::TwAllFields, factory));
  return true;
}

}  // namespace detail

}  // namespace tw::common

// Publishes the listed public fields of `Class` (in declaration order; `Base`'s fields follow
// them) and registers `Class` with the type registry: its full type name, its base, the module
// its namespace declares (TW_TYPE_MODULE), its field list and, when it can be created without
// arguments, its factory. Use once per data class, inside the class, with an empty list for a
// class that adds no fields. Leaves the access level at public.
#define TW_DATA_FIELDS(Class, Base, ...)                                                    \
 public:                                                                                    \
  static const ::tw::common::FieldList& TwAllFields() {                                     \
    return ::tw::common::detail::BuildFieldList<Class, Base>(#__VA_ARGS__);                 \
  }                                                                                         \
  const ::tw::common::FieldList& DataFields() const override { return TwAllFields(); }      \
  auto TwFieldRefs() { return std::tie(__VA_ARGS__); }                                      \
  auto TwFieldRefs() const { return std::tie(__VA_ARGS__); }                                \
                                                                                            \
 private:                                                                                   \
  static inline const bool twDataClassRegistered_ =                                         \
      ::tw::common::detail::RegisterDataClass<Class, Base>(kTypeModule);                    \
                                                                                            \
 public:
