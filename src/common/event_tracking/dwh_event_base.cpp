// Events written as the objects of their public fields.
#include "common/event_tracking/dwh_event_base.hpp"

#include <nlohmann/json.hpp>

#include "common/data/field_binding.hpp"
#include "common/data/json_value.hpp"

namespace tw::common {

TW_DATA_FIELDS_BINDING(DwhEventBase)

DwhEventBase::~DwhEventBase() = default;

nlohmann::ordered_json DwhEventBase::ToDwhJson(const DwhJsonSettings& settings) const {
  (void)settings;
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const FieldInfo* field : DataFields())
    object[field->name()] = ValueToJson(field->Get(*this));
  return object;
}

}  // namespace tw::common
