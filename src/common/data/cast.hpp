// Element conversions for collections: one element (`CastObject`), lists, arrays and
// dictionaries. Records arrive as nested snapshots and are built field by field.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "common/data/field_info.hpp"
#include "common/data/field_type.hpp"
#include "common/data/value.hpp"
#include "engine/log.hpp"

namespace tw::common {

namespace detail {

inline bool CastFails(std::string* error, std::string description) {
  if (error) *error = std::move(description);
  return false;
}

// A new R from a nested snapshot: every public field of R must have a key; a null value leaves
// the field at its initial value; a value that does not convert is logged and skipped.
template <typename R>
std::shared_ptr<R> CastRecord(const Snapshot& snapshot, std::string* error) {
  if constexpr (!std::is_default_constructible_v<R> || std::is_abstract_v<R>) {
    CastFails(error, engine::TypeName<R>() + " cannot be created without arguments");
    return nullptr;
  } else {
    auto record = std::make_shared<R>();
    for (const FieldInfo* field : record->DataFields()) {
      const Value* value = snapshot.Find(field->name());
      if (value == nullptr) {
        CastFails(error, "missing key \"" + field->name() + "\" for " + engine::TypeName<R>());
        return nullptr;
      }
      if (value->IsNull()) continue;
      std::string description;
      if (!field->Assign(*record, *value, description)) {
        engine::log::Error("{} (property {} of {})", description, field->name(),
                           engine::TypeName<R>());
      }
    }
    return record;
  }
}

}  // namespace detail

// One collection element converted to T; empty with `error` set when it does not convert.
// A null element fails; a nested snapshot builds a record; empty text in a list of 32-bit
// numbers counts as 0; anything else goes through the general conversion.
template <typename T>
std::optional<T> CastObject(const Value& value, std::string* error = nullptr) {
  if (value.IsNull()) {
    detail::CastFails(error, "null element where " + FieldType<T>::Label() + " was expected");
    return std::nullopt;
  }
  if (value.IsSnapshot()) {
    if constexpr (FieldType<T>::kKind == FieldKind::Record) {
      auto record = detail::CastRecord<typename FieldType<T>::Record>(value.AsSnapshot(), error);
      if (!record) return std::nullopt;
      return T(std::move(record));
    } else {
      detail::CastFails(error,
                        "Cannot convert " + DescribeValue(value) + " to " + FieldType<T>::Label());
      return std::nullopt;
    }
  }
  if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float>) {
    if (value.IsText() && value.AsText().empty()) return CastObject<T>(Value("0"), error);
  }
  T converted{};
  std::string description;
  if (!FieldType<T>::Convert(value, converted, description)) {
    detail::CastFails(error, std::move(description));
    return std::nullopt;
  }
  return converted;
}

// Every element converted, in order; empty when any element does not convert.
template <typename T>
std::optional<std::vector<T>> CastList(const std::vector<Value>& values,
                                       std::string* error = nullptr) {
  std::vector<T> list;
  list.reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    std::optional<T> element = CastObject<T>(values[i], error);
    if (!element) {
      if (error) *error = "element " + std::to_string(i) + ": " + *error;
      return std::nullopt;
    }
    list.push_back(std::move(*element));
  }
  return list;
}

// Arrays and lists are both vectors here; the two names follow the callers' intent.
template <typename T>
std::optional<std::vector<T>> CastArray(const std::vector<Value>& values,
                                        std::string* error = nullptr) {
  return CastList<T>(values, error);
}

// The same keys in the same order, each value converted; empty when any value does not convert.
template <typename T>
std::optional<Dictionary<T>> CastDictionary(const Snapshot& snapshot,
                                            std::string* error = nullptr) {
  Dictionary<T> dictionary;
  for (const auto& [key, value] : snapshot) {
    std::optional<T> element = CastObject<T>(value, error);
    if (!element) {
      if (error) *error = "key \"" + key + "\": " + *error;
      return std::nullopt;
    }
    dictionary.Set(key, std::move(*element));
  }
  return dictionary;
}

}  // namespace tw::common
