// The base of data objects that bind from snapshots: field-by-field binding, snapshots of their
// public fields, and the field registration macro (data_fields.hpp) that every data class uses.
#pragma once

#include <string>

#include "common/app/injectable.hpp"
#include "common/data/binding_report.hpp"
#include "common/data/data_fields.hpp"
#include "common/data/field_info.hpp"
#include "common/data/value.hpp"

namespace tw::common {

class AppController;

// A data object's bindable fields are the public fields its class lists in TW_DATA_FIELDS,
// followed by those of its bases, nearest base first:
//
//   class HeroItemSaveData : public AbstractData {
//    public:
//     int32_t defId = 0;
//     int32_t level = 0;
//     TW_DATA_FIELDS(HeroItemSaveData, AbstractData, defId, level)
//   };
//
// and, in one source file that includes common/data/field_binding.hpp:
//
//   TW_DATA_FIELDS_BINDING(HeroItemSaveData)
//
// Supported field types: int32_t, int64_t, float, double, bool, std::string,
// std::optional<std::string>, records as std::shared_ptr<R> (R a data class), std::vector<E>,
// std::optional<std::vector<E>> and Dictionary<E>.
class AbstractData : public Injectable<AppController> {
  TW_REGISTER_CLASS(AbstractData, Injectable<AppController>)

 public:
  // Fills the public fields from the snapshot, each independently: a field without a key keeps
  // its value; a null value or one that does not fit the field keeps it too and logs
  // "Unable to bind data types for ...". Collections are assigned only once every element has
  // converted.
  void BindFromSnapshot(const Snapshot& snapshot);
  // The same, each problem also kept in `report` with its JSON path from this object; the log
  // lines are written as the report's echo says.
  void BindFromSnapshot(const Snapshot& snapshot, BindingReport& report);

  // One entry per public field, in field order, each value exactly as the field holds it.
  Snapshot GetSnapshot() const;

  // The object's text form in binding error lines: its full class name unless a class says
  // otherwise.
  virtual std::string ToString() const;

  virtual const FieldList& DataFields() const { return TwAllFields(); }
  static const FieldList& TwAllFields();
};

}  // namespace tw::common
