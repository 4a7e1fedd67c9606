// The event service's JSON writing.
#include "common/event_tracking/dwh_json_settings.hpp"

#include <fmt/format.h>

#include <ctime>
#include <nlohmann/json.hpp>

namespace tw::common {

std::string DwhJsonSettings::Serialize(const EventData& data) const {
  if (const auto* text = std::get_if<std::string>(&data)) return *text;
  const auto& object = std::get<std::shared_ptr<const DwhPayload>>(data);
  if (object == nullptr) return "null";
  // Invalid UTF-8 in a field is replaced rather than thrown on: an event is still worth sending.
  return WithoutNulls(object->ToDwhJson(*this))
      .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string DwhJsonSettings::FormatTimestamp(std::chrono::system_clock::time_point moment) const {
  std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(moment));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

nlohmann::ordered_json DwhJsonSettings::WithoutNulls(const nlohmann::ordered_json& json) {
  if (json.is_object()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : json.items()) {
      if (!value.is_null()) out[key] = WithoutNulls(value);
    }
    return out;
  }
  if (json.is_array()) {
    // Array elements keep their places, nulls included: dropping one would shift the rest.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& value : json) out.push_back(WithoutNulls(value));
    return out;
  }
  return json;
}

}  // namespace tw::common
