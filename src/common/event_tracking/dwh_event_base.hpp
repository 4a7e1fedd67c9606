// The base of every analytics event: its public fields (listed with TW_DATA_FIELDS) are what
// the event sends, and TW_DWH_EVENT gives the name it is sent under.
#pragma once

#include "common/data/abstract_data.hpp"
#include "common/event_tracking/dwh_event_attribute.hpp"
#include "common/event_tracking/dwh_payload.hpp"

namespace tw::common {

// An event class derives from this, lists its public fields and names itself:
//
//   class LevelUpEvent : public DwhEventBase {
//    public:
//     int32_t level = 0;
//     TW_DATA_FIELDS(LevelUpEvent, DwhEventBase, level)
//     TW_DWH_EVENT(LevelUpEvent, "level_up")
//   };
//
// with TW_DATA_FIELDS_BINDING(LevelUpEvent) in its source file.
class DwhEventBase : public AbstractData, public DwhPayload {
  TW_DATA_FIELDS(DwhEventBase, AbstractData)

 public:
  ~DwhEventBase() override = 0;

  // The public fields under their own names, in field order.
  nlohmann::ordered_json ToDwhJson(const DwhJsonSettings& settings) const override;
};

}  // namespace tw::common
