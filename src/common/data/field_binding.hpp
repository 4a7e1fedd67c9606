// The binding code behind TW_DATA_FIELDS: how each listed field is read, bound, converted and
// stored. Heavy (it brings the JSON library and the conversion templates), so only the source
// file that holds a class's TW_DATA_FIELDS_BINDING includes it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/data/cast.hpp"
#include "common/data/data_fields.hpp"
#include "common/data/field_info.hpp"
#include "common/data/field_type.hpp"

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
  using T =
      std::remove_cvref_t<std::tuple_element_t<I, decltype(std::declval<Class&>().TwFieldRefs())>>;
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

template <typename Class>
inline constexpr size_t kOwnFieldCount =
    std::tuple_size_v<decltype(std::declval<Class&>().TwFieldRefs())>;

// Own fields First to Last - 1 of Class; `names` holds all of the class's own field names.
template <typename Class, size_t First, size_t Last>
std::vector<std::unique_ptr<FieldInfo>> MakeFieldRange(const std::vector<std::string>& names) {
  return [&]<size_t... I>(std::index_sequence<I...>) {
    std::vector<std::unique_ptr<FieldInfo>> fields;
    (fields.push_back(std::make_unique<TupleField<Class, First + I>>(names[First + I])), ...);
    return fields;
  }
  (std::make_index_sequence<Last - First>{});
}

// The own fields before `Split` are made here, the others by a MakeFieldRange that may be
// compiled in another file (TW_DATA_FIELDS_BINDING_SPLIT).
template <typename Class, typename Base, size_t Split = kOwnFieldCount<Class>>
const FieldList& BuildFieldList(const char* names) {
  static_assert(std::is_base_of_v<Base, Class>, "TW_DATA_FIELDS: Base must be a base of Class");
  static const FieldList fields = [names] {
    const std::vector<std::string> split = SplitFieldNames(names);
    std::vector<std::unique_ptr<FieldInfo>> own = MakeFieldRange<Class, 0, Split>(split);
    for (auto& field : MakeFieldRange<Class, Split, kOwnFieldCount<Class>>(split))
      own.push_back(std::move(field));
    return FieldList(std::move(own), Base::TwAllFields());
  }();
  return fields;
}

// The factory of a data class's registry entry: null when the class is abstract or needs
// arguments.
template <typename Class>
DataClass::Factory FactoryOf() {
  if constexpr (std::is_default_constructible_v<Class> && !std::is_abstract_v<Class>) {
    return [] { return std::static_pointer_cast<AbstractData>(std::make_shared<Class>()); };
  } else {
    return nullptr;
  }
}

}  // namespace detail

}  // namespace tw::common

// Defines the factory of `Class` (a class with TW_DATA_FIELDS) for its registry entry.
#define TW_DATA_CLASS_FACTORY(Class)                    \
  ::tw::common::DataClass::Factory Class::TwFactory() { \
    return ::tw::common::detail::FactoryOf<Class>();    \
  }

// Defines the field list of `Class` (a class with TW_DATA_FIELDS); once per class, in a source
// file, in the class's namespace.
#define TW_DATA_FIELDS_BINDING(Class)                                        \
  TW_DATA_CLASS_FACTORY(Class)                                               \
  const ::tw::common::FieldList& Class::TwAllFields() {                      \
    return ::tw::common::detail::BuildFieldList<Class, Class::TwFieldsBase>( \
        Class::TwFieldNames());                                              \
  }

// The same for a class with too many heavy fields to compile in one file: the own fields from
// index `Split` on are compiled where TW_DATA_FIELDS_BINDING_REST(Class, Split) stands, in
// another source file. Both stand at global scope and name the class in full.
#define TW_DATA_FIELDS_BINDING_SPLIT(Class, Split)                                               \
  extern template std::vector<std::unique_ptr<::tw::common::FieldInfo>>                          \
  tw::common::detail::MakeFieldRange<Class, Split, ::tw::common::detail::kOwnFieldCount<Class>>( \
      const std::vector<std::string>&);                                                          \
  TW_DATA_CLASS_FACTORY(Class)                                                                   \
  const ::tw::common::FieldList& Class::TwAllFields() {                                          \
    return ::tw::common::detail::BuildFieldList<Class, Class::TwFieldsBase, Split>(              \
        Class::TwFieldNames());                                                                  \
  }

#define TW_DATA_FIELDS_BINDING_REST(Class, Split)                                                \
  template std::vector<std::unique_ptr<::tw::common::FieldInfo>>                                 \
  tw::common::detail::MakeFieldRange<Class, Split, ::tw::common::detail::kOwnFieldCount<Class>>( \
      const std::vector<std::string>&);
