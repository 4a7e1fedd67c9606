// Element conversions for collections: one element (`CastObject`), lists, arrays and
// dictionaries. Records arrive as nested snapshots and are built field by field.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/data/binding_report.hpp"
#include "common/data/conversion.hpp"
#include "common/data/field_info.hpp"
#include "common/data/field_type.hpp"
#include "common/data/value.hpp"
#include "engine/type_name.hpp"

namespace tw::common {

namespace detail {

inline bool CastFails(std::string* error, std::string description) {
  if (error) *error = std::move(description);
  return false;
}

// A hosted database stores no nulls: a member set to null is absent when the node is read back.
inline constexpr std::string_view kNullRecordFieldMessage =
    "null: a hosted database drops it, so the record would reach the game without this key and "
    "its whole list would be left unbound; write \"\" for an empty text or 0 for a number";

// A new R from a nested snapshot: every public field of R must have a key; a null value leaves
// the field at its initial value; a value that does not convert is logged and skipped. Each
// problem goes to `site`; without one, the lines are logged as binding always logs them.
template <typename R>
std::shared_ptr<R> CastRecord(const Snapshot& snapshot, std::string* error,
                              const BindingSite* site) {
  if constexpr (!std::is_default_constructible_v<R> || std::is_abstract_v<R>) {
    CastFails(error, engine::TypeName<R>() + " cannot be created without arguments");
    return nullptr;
  } else {
    BindingReport loggingOnly;
    const BindingSite& at = site ? *site : BindingSite{loggingOnly, ""};
    auto record = std::make_shared<R>();
    for (const auto& [key, value] : snapshot)
      if (record->DataFields().Find(key) == nullptr)
        at.At(key).Add(fmt::format("is not a field of {} and is ignored",
                                   engine::ShortTypeName(engine::TypeName<R>())));
    for (const FieldInfo* field : record->DataFields()) {
      const Value* value = snapshot.Find(field->name());
      if (value == nullptr) {
        at.Add(fmt::format("missing key \"{}\"; the whole {} is left unbound", field->name(),
                           at.collection));
        CastFails(error, "missing key \"" + field->name() + "\" for " + engine::TypeName<R>());
        return nullptr;
      }
      if (value->IsNull()) {
        at.At(field->name()).Add(std::string(kNullRecordFieldMessage));
        continue;
      }
      std::string description;
      if (!field->Assign(*record, *value, description)) {
        at.report.Log(fmt::format("{} (property {} of {})", description, field->name(),
                                  engine::TypeName<R>()));
        at.At(field->name()).Add(description + "; the field keeps its initial value");
      }
    }
    return record;
  }
}

template <typename T>
std::optional<T> CastElement(const Value& value, std::string* error, const BindingSite* site);

// Reports a failed element at its path, unless what failed inside it already did.
template <typename T>
void ReportElementFailure(const Value& value, const std::string& error, const BindingSite& site,
                          size_t problemsBefore) {
  if (site.report.HasProblemAtOrBelow(site.path, problemsBefore)) return;
  if (FieldType<T>::kKind == FieldKind::Record && !value.IsSnapshot())
    site.Add(fmt::format("must be a record (an object), found {}; the whole {} is left unbound",
                         DescribeValue(value), site.collection));
  else
    site.Add(fmt::format("{}; the whole {} is left unbound", error, site.collection));
}

// One element at `site` (when given), reported there when it fails.
template <typename T>
std::optional<T> CastReported(const Value& value, std::string* error, const BindingSite* site) {
  if (site == nullptr) return CastElement<T>(value, error, nullptr);
  std::string description;
  const size_t before = site->report.problems().size();
  std::optional<T> element = CastElement<T>(value, &description, site);
  if (!element) {
    ReportElementFailure<T>(value, description, *site, before);
    if (error) *error = std::move(description);
  }
  return element;
}

}  // namespace detail

// One collection element converted to T; empty with `error` set when it does not convert.
// A null element fails; a nested snapshot builds a record; empty text in a list of 32-bit
// numbers counts as 0; anything else goes through the general conversion.
template <typename T>
std::optional<T> detail::CastElement(const Value& value, std::string* error,
                                     const BindingSite* site) {
  if (value.IsNull()) {
    detail::CastFails(error, "null element where " + FieldType<T>::Label() + " was expected");
    return std::nullopt;
  }
  if (value.IsSnapshot()) {
    if constexpr (FieldType<T>::kKind == FieldKind::Record) {
      auto record =
          detail::CastRecord<typename FieldType<T>::Record>(value.AsSnapshot(), error, site);
      if (!record) return std::nullopt;
      return T(std::move(record));
    } else {
      detail::CastFails(error,
                        "Cannot convert " + DescribeValue(value) + " to " + FieldType<T>::Label());
      return std::nullopt;
    }
  }
  if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float>) {
    if (value.IsText() && value.AsText().empty()) return CastElement<T>(Value("0"), error, site);
  }
  T converted{};
  std::string description;
  if (!FieldType<T>::Convert(value, converted, description)) {
    detail::CastFails(error, std::move(description));
    return std::nullopt;
  }
  return converted;
}

// One element on its own, outside any binding: its record's problems are logged as binding
// logs them.
template <typename T>
std::optional<T> CastObject(const Value& value, std::string* error = nullptr) {
  return detail::CastElement<T>(value, error, nullptr);
}

// Every element converted, in order; empty when any element does not convert. With a `site`,
// each element's problems are reported at its index below the site's path.
template <typename T>
std::optional<std::vector<T>> CastList(const std::vector<Value>& values,
                                       std::string* error = nullptr,
                                       const BindingSite* site = nullptr) {
  std::vector<T> list;
  list.reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    std::optional<BindingSite> at;
    if (site) at.emplace(BindingSite{site->report, site->At(std::to_string(i)).path, "list"});
    std::optional<T> element = detail::CastReported<T>(values[i], error, at ? &*at : nullptr);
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
std::optional<Dictionary<T>> CastDictionary(const Snapshot& snapshot, std::string* error = nullptr,
                                            const BindingSite* site = nullptr) {
  Dictionary<T> dictionary;
  for (const auto& [key, value] : snapshot) {
    std::optional<BindingSite> at;
    if (site) at.emplace(BindingSite{site->report, site->At(key).path, "dictionary"});
    std::optional<T> element = detail::CastReported<T>(value, error, at ? &*at : nullptr);
    if (!element) {
      if (error) *error = "key \"" + key + "\": " + *error;
      return std::nullopt;
    }
    dictionary.Set(key, std::move(*element));
  }
  return dictionary;
}

}  // namespace tw::common
