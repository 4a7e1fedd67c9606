// How each supported field type converts from snapshot values, appears in snapshots (as a typed
// value holding it exactly) and is written to and read from the local store's JSON.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "common/data/conversion.hpp"
#include "common/data/ordered_map.hpp"
#include "common/data/stored_json.hpp"
#include "common/data/value.hpp"
#include "engine/type_name.hpp"

namespace tw::common {

class AbstractData;

// How binding treats a field: plain values convert, records and collections follow their own
// rules (see data_fields.hpp and cast.hpp).
enum class FieldKind { Scalar, Record, Sequence, Dictionary };

// Specialised for every supported field type. Each specialisation offers:
//   kKind, Label(), ToValue(field), Convert(value, out, error) (the general conversion table),
//   ToPlainJson(field), Encode(field), Decode(json, out, error);
// sequences and dictionaries also name their Element type. A field of any other type does not
// compile.
template <typename T>
struct FieldType;

template <typename T>
class TypedHolder final : public TypedValue {
 public:
  explicit TypedHolder(T value) : value_(std::move(value)) {}
  const T& value() const { return value_; }

  std::type_index Type() const override { return typeid(T); }
  std::string TypeLabel() const override { return FieldType<T>::Label(); }
  bool IsListLike() const override { return FieldType<T>::kKind == FieldKind::Sequence; }
  std::vector<Value> ListItems() const override {
    if constexpr (FieldType<T>::kKind == FieldKind::Sequence) return FieldType<T>::Items(value_);
    return {};
  }
  nlohmann::ordered_json ToJson() const override { return FieldType<T>::ToPlainJson(value_); }
  bool Equals(const TypedValue& other) const override {
    const auto* same = dynamic_cast<const TypedHolder*>(&other);
    return same != nullptr && same->value_ == value_;
  }

 private:
  T value_;
};

// A value that holds `value` exactly as it is.
template <typename T>
Value MakeTyped(T value) {
  return Value(std::make_shared<const TypedHolder<T>>(std::move(value)));
}

// The held value when `value` is a typed value of exactly type T, else null.
template <typename T>
const T* AsTyped(const Value& value) {
  if (!value.IsTyped()) return nullptr;
  const TypedValue& typed = value.AsTypedValue();
  // Every typed value is a TypedHolder, so the type alone decides (cheaper than a dynamic_cast
  // on every element of a long list).
  if (typed.Type() != typeid(T)) return nullptr;
  return &static_cast<const TypedHolder<T>&>(typed).value();
}

namespace detail {

// The part of the table shared by every type that is not a plain value: only a typed value of
// exactly that type converts.
template <typename T>
bool ConvertExactly(const Value& value, T& out, std::string& error) {
  if (const T* same = AsTyped<T>(value)) {
    out = *same;
    return true;
  }
  error = "Cannot convert " + DescribeValue(value) + " to " + FieldType<T>::Label();
  return false;
}

// Plain scalar types: the value kinds of the snapshot itself, or a typed 32-bit number.
template <typename T, bool (*ConvertFn)(const Value&, T&, std::string&),
          bool (*DecodeFn)(const nlohmann::ordered_json&, T&, std::string&)>
struct ScalarFieldType {
  static constexpr FieldKind kKind = FieldKind::Scalar;
  static bool Convert(const Value& value, T& out, std::string& error) {
    return ConvertFn(value, out, error);
  }
  static bool Decode(const nlohmann::ordered_json& json, T& out, std::string& error) {
    return DecodeFn(json, out, error);
  }
};

}  // namespace detail

template <>
struct FieldType<int32_t> : detail::ScalarFieldType<int32_t, ConvertToInt32, DecodeStoredInt32> {
  static std::string Label() { return "int32_t"; }
  static Value ToValue(int32_t field) { return MakeTyped(field); }
  static nlohmann::ordered_json ToPlainJson(int32_t field) { return field; }
  static nlohmann::ordered_json Encode(int32_t field) { return field; }
};

template <>
struct FieldType<int64_t> : detail::ScalarFieldType<int64_t, ConvertToInt64, DecodeStoredInt64> {
  static std::string Label() { return "int64_t"; }
  static Value ToValue(int64_t field) { return Value(field); }
  static nlohmann::ordered_json ToPlainJson(int64_t field) { return field; }
  static nlohmann::ordered_json Encode(int64_t field) { return field; }
};

template <>
struct FieldType<float> : detail::ScalarFieldType<float, ConvertToFloat, DecodeStoredFloat> {
  static std::string Label() { return "float"; }
  static Value ToValue(float field) { return MakeTyped(field); }
  static nlohmann::ordered_json ToPlainJson(float field) { return PlainJsonNumber(field); }
  static nlohmann::ordered_json Encode(float field) { return EncodeStoredNumber(field); }
};

template <>
struct FieldType<double> : detail::ScalarFieldType<double, ConvertToDouble, DecodeStoredDouble> {
  static std::string Label() { return "double"; }
  static Value ToValue(double field) { return Value(field); }
  static nlohmann::ordered_json ToPlainJson(double field) { return PlainJsonNumber(field); }
  static nlohmann::ordered_json Encode(double field) { return EncodeStoredNumber(field); }
};

template <>
struct FieldType<bool> : detail::ScalarFieldType<bool, ConvertToBool, DecodeStoredBool> {
  static std::string Label() { return "bool"; }
  static Value ToValue(bool field) { return Value(field); }
  static nlohmann::ordered_json ToPlainJson(bool field) { return field; }
  static nlohmann::ordered_json Encode(bool field) { return field; }
};

template <>
struct FieldType<std::string>
    : detail::ScalarFieldType<std::string, ConvertToText, DecodeStoredText> {
  static std::string Label() { return "std::string"; }
  static Value ToValue(const std::string& field) { return Value(field); }
  static nlohmann::ordered_json ToPlainJson(const std::string& field) { return field; }
  static nlohmann::ordered_json Encode(const std::string& field) { return field; }
};

// A text that may be absent (a locale that cannot be read, say): absent reads as null.
template <>
struct FieldType<std::optional<std::string>> {
  static constexpr FieldKind kKind = FieldKind::Scalar;
  using Field = std::optional<std::string>;
  static std::string Label() { return "std::optional<std::string>"; }
  static Value ToValue(const Field& field) { return field ? Value(*field) : Value(); }
  static bool Convert(const Value& value, Field& out, std::string& error) {
    std::string text;
    if (!ConvertToText(value, text, error)) return false;
    out = std::move(text);
    return true;
  }
  static nlohmann::ordered_json ToPlainJson(const Field& field) {
    return field ? nlohmann::ordered_json(*field) : nlohmann::ordered_json();
  }
  static nlohmann::ordered_json Encode(const Field& field) { return ToPlainJson(field); }
  static bool Decode(const nlohmann::ordered_json& json, Field& out, std::string& error) {
    if (json.is_null()) {
      out.reset();
      return true;
    }
    std::string text;
    if (!DecodeStoredText(json, text, error)) return false;
    out = std::move(text);
    return true;
  }
};

// A record held by a data object; copies of the data object share it.
template <typename R>
requires std::derived_from<R, AbstractData>
struct FieldType<std::shared_ptr<R>> {
  static constexpr FieldKind kKind = FieldKind::Record;
  using Record = R;

  static std::string Label() { return engine::TypeName<R>(); }
  static Value ToValue(const std::shared_ptr<R>& field) {
    return field ? MakeTyped(field) : Value();
  }
  static bool Convert(const Value& value, std::shared_ptr<R>& out, std::string& error) {
    return detail::ConvertExactly(value, out, error);
  }
  static nlohmann::ordered_json ToPlainJson(const std::shared_ptr<R>& field) {
    return field ? PlainJsonOf(*field) : nlohmann::ordered_json();
  }
  static nlohmann::ordered_json Encode(const std::shared_ptr<R>& field) {
    return field ? EncodeData(*field) : nlohmann::ordered_json();
  }
  static bool Decode(const nlohmann::ordered_json& json, std::shared_ptr<R>& out,
                     std::string& error) {
    if (json.is_null()) {
      out = nullptr;
      return true;
    }
    std::shared_ptr<AbstractData> decoded = DecodeData(json, error);
    if (!decoded) return false;
    auto record = std::dynamic_pointer_cast<R>(decoded);
    if (!record) {
      error = "stored " + engine::TypeNameOf(*decoded) + " is not a " + Label();
      return false;
    }
    out = std::move(record);
    return true;
  }
};

namespace detail {

// What arrays and lists share; `Sequence` is the vector itself.
template <typename E>
struct SequenceFieldType {
  static constexpr FieldKind kKind = FieldKind::Sequence;
  using Element = E;

  static std::vector<Value> Items(const std::vector<E>& sequence) {
    std::vector<Value> items;
    items.reserve(sequence.size());
    for (const E& element : sequence) items.push_back(FieldType<E>::ToValue(element));
    return items;
  }
  static nlohmann::ordered_json PlainArray(const std::vector<E>& sequence) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const E& element : sequence) array.push_back(FieldType<E>::ToPlainJson(element));
    return array;
  }
  static nlohmann::ordered_json EncodeArray(const std::vector<E>& sequence) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const E& element : sequence) array.push_back(FieldType<E>::Encode(element));
    return array;
  }
  static bool DecodeArray(const nlohmann::ordered_json& json, std::vector<E>& out,
                          std::string& error) {
    if (!json.is_array()) {
      error = "expected an array, found " + std::string(json.type_name());
      return false;
    }
    std::vector<E> decoded;
    decoded.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
      E element{};
      if (!FieldType<E>::Decode(json[i], element, error)) {
        error = "[" + std::to_string(i) + "]: " + error;
        return false;
      }
      decoded.push_back(std::move(element));
    }
    out = std::move(decoded);
    return true;
  }
};

}  // namespace detail

template <typename E>
struct FieldType<std::vector<E>> : detail::SequenceFieldType<E> {
  using Base = detail::SequenceFieldType<E>;
  static std::string Label() { return "std::vector<" + FieldType<E>::Label() + ">"; }
  static Value ToValue(const std::vector<E>& field) { return MakeTyped(field); }
  static std::vector<Value> Items(const std::vector<E>& field) { return Base::Items(field); }
  // Inside a record a collection binds only from a value of exactly its type.
  static bool Convert(const Value& value, std::vector<E>& out, std::string& error) {
    return detail::ConvertExactly(value, out, error);
  }
  static nlohmann::ordered_json ToPlainJson(const std::vector<E>& field) {
    return Base::PlainArray(field);
  }
  static nlohmann::ordered_json Encode(const std::vector<E>& field) {
    return Base::EncodeArray(field);
  }
  static bool Decode(const nlohmann::ordered_json& json, std::vector<E>& out, std::string& error) {
    return Base::DecodeArray(json, out, error);
  }
};

// A list that may be absent: it reads as "no list" until something binds it.
template <typename E>
struct FieldType<std::optional<std::vector<E>>> : detail::SequenceFieldType<E> {
  using Base = detail::SequenceFieldType<E>;
  using Field = std::optional<std::vector<E>>;
  static std::string Label() { return "std::optional<std::vector<" + FieldType<E>::Label() + ">>"; }
  // Present lists appear as the list itself, so they bind into either form.
  static Value ToValue(const Field& field) { return field ? MakeTyped(*field) : Value(); }
  static std::vector<Value> Items(const Field& field) {
    return field ? Base::Items(*field) : std::vector<Value>{};
  }
  static bool Convert(const Value& value, Field& out, std::string& error) {
    if (const auto* list = AsTyped<std::vector<E>>(value)) {
      out = *list;
      return true;
    }
    return detail::ConvertExactly(value, out, error);
  }
  static nlohmann::ordered_json ToPlainJson(const Field& field) {
    return field ? Base::PlainArray(*field) : nlohmann::ordered_json();
  }
  static nlohmann::ordered_json Encode(const Field& field) {
    return field ? Base::EncodeArray(*field) : nlohmann::ordered_json();
  }
  static bool Decode(const nlohmann::ordered_json& json, Field& out, std::string& error) {
    if (json.is_null()) {
      out.reset();
      return true;
    }
    std::vector<E> list;
    if (!Base::DecodeArray(json, list, error)) return false;
    out = std::move(list);
    return true;
  }
};

namespace detail {

// Text-keyed dictionaries (`Dictionary<V>` and classes built on it): bound from nested
// snapshots, entry by entry.
template <typename D>
struct DictionaryFieldType {
  static constexpr FieldKind kKind = FieldKind::Dictionary;
  using Element = typename D::mapped_type;

  static Value ToValue(const D& field) { return MakeTyped(field); }
  static bool Convert(const Value& value, D& out, std::string& error) {
    return ConvertExactly(value, out, error);
  }
  static nlohmann::ordered_json ToPlainJson(const D& field) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, element] : field) object[key] = FieldType<Element>::ToPlainJson(element);
    return object;
  }
  static nlohmann::ordered_json Encode(const D& field) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, element] : field) object[key] = FieldType<Element>::Encode(element);
    return object;
  }
  static bool Decode(const nlohmann::ordered_json& json, D& out, std::string& error) {
    if (!json.is_object()) {
      error = "expected an object, found " + std::string(json.type_name());
      return false;
    }
    D decoded;
    for (const auto& [key, stored] : json.items()) {
      Element element{};
      if (!FieldType<Element>::Decode(stored, element, error)) {
        error = "[\"" + key + "\"]: " + error;
        return false;
      }
      decoded.Set(key, std::move(element));
    }
    out = std::move(decoded);
    return true;
  }
};

}  // namespace detail

template <typename V>
struct FieldType<Dictionary<V>> : detail::DictionaryFieldType<Dictionary<V>> {
  static std::string Label() { return "tw::common::Dictionary<" + FieldType<V>::Label() + ">"; }
};

}  // namespace tw::common
