// Binding a data object from a snapshot and taking a snapshot of it.
#include "common/data/abstract_data.hpp"

#include <fmt/format.h>

#include "engine/type_name.hpp"

namespace tw::common {

const FieldList& AbstractData::TwAllFields() {
  static const FieldList none;
  return none;
}

std::string AbstractData::ToString() const { return engine::TypeNameOf(*this); }

void AbstractData::BindFromSnapshot(const Snapshot& snapshot) {
  BindingReport report;
  BindFromSnapshot(snapshot, report);
}

void AbstractData::BindFromSnapshot(const Snapshot& snapshot, BindingReport& report) {
  const BindingSite root{report, ""};
  for (const auto& [key, value] : snapshot)
    if (DataFields().Find(key) == nullptr)
      root.At(key).Add(fmt::format("is not a field of {} and is ignored",
                                   engine::ShortTypeName(engine::TypeNameOf(*this))));
  for (const FieldInfo* field : DataFields()) {
    const Value* value = snapshot.Find(field->name());
    if (value == nullptr) continue;
    const BindingSite site = root.At(field->name());
    const size_t before = report.problems().size();
    if (!value->IsNull() && field->Bind(*this, *value, site)) continue;
    report.Log(fmt::format(
        "Unable to bind data types for {} at property {} Type found: {} Type expected: {}",
        ToString(), field->name(), value->TypeLabel(), field->TypeLabel()));
    if (value->IsNull())
      site.Add(
          "is null: a hosted database drops it, so the key would be missing; the field keeps "
          "its value");
    else if (!report.HasProblemAtOrBelow(site.path, before))
      site.Add(
          fmt::format("cannot be bound: found {} where {} was expected; the field keeps its "
                      "value",
                      value->TypeLabel(), field->TypeLabel()));
  }
}

Snapshot AbstractData::GetSnapshot() const {
  Snapshot snapshot;
  // A field that hides an inherited one of the same name keeps the key.
  for (const FieldInfo* field : DataFields()) snapshot.Insert(field->name(), field->Get(*this));
  return snapshot;
}

namespace detail {

std::vector<std::string> SplitFieldNames(const char* names) {
  std::vector<std::string> result;
  std::string current;
  auto flush = [&] {
    if (!current.empty()) result.push_back(current);
    current.clear();
  };
  for (const char* c = names; *c != '\0'; ++c) {
    if (*c == ',') {
      flush();
    } else if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') {
      current += *c;
    }
  }
  flush();
  return result;
}

}  // namespace detail

}  // namespace tw::common
