// How the event service writes JSON: null values left out, times in UTC as
// "yyyy-MM-ddTHH:mm:ssZ" (whole seconds), texts sent as they are.
#pragma once

#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "common/event_tracking/dwh_payload.hpp"

namespace tw::common {

class DwhJsonSettings {
 public:
  // The JSON text of the data; a text is returned unchanged, without JSON encoding.
  std::string Serialize(const EventData& data) const;
  // The UTC form of the moment, fractions of a second dropped: "2024-05-01T12:03:07Z".
  std::string FormatTimestamp(std::chrono::system_clock::time_point moment) const;
  // `json` without the object members whose value is null, at every depth.
  static nlohmann::ordered_json WithoutNulls(const nlohmann::ordered_json& json);
};

}  // namespace tw::common
