// One queued event request: the event's name and the data to send; makes the HTTP request.
#pragma once

#include <string>

#include "common/event_tracking/dwh_json_settings.hpp"
#include "common/event_tracking/dwh_payload.hpp"
#include "platform/http/http_message.hpp"

namespace tw::common {

// The endpoint placeholder that CreateRequest replaces with the event's name.
inline constexpr std::string_view kEventNamePlaceholder = ":event_name:";

class EventRequestData {
 public:
  EventRequestData(std::string eventName, EventData eventData)
      : eventName_(std::move(eventName)), eventData_(std::move(eventData)) {}

  const std::string& EventName() const { return eventName_; }
  const EventData& GetEventData() const { return eventData_; }

  // POST to `baseUrl` with every ":event_name:" replaced by the event's name, the data as
  // UTF-8 JSON written with `settings`. May throw what writing the data throws.
  platform::HttpRequest CreateRequest(const std::string& baseUrl,
                                      const DwhJsonSettings& settings) const;

 private:
  std::string eventName_;
  EventData eventData_;
};

}  // namespace tw::common
