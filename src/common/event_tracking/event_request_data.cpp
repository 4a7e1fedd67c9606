// Building the HTTP request of one event.
#include "common/event_tracking/event_request_data.hpp"

namespace tw::common {

// Fills the event name into the endpoint address and posts the serialized event data there.
platform::HttpRequest EventRequestData::CreateRequest(const std::string& baseUrl,
                                                      const DwhJsonSettings& settings) const {
  std::string url = baseUrl;
  // Resumes after the inserted name, so a name containing the placeholder cannot loop forever:
  // "/e/:event_name:" with "login" matches at 3 and continues at 8.
  for (size_t at = url.find(kEventNamePlaceholder); at != std::string::npos;
       at = url.find(kEventNamePlaceholder, at + eventName_.size())) {
    url.replace(at, kEventNamePlaceholder.size(), eventName_);
  }
  return platform::HttpRequest::Post(std::move(url), settings.Serialize(eventData_),
                                     "application/json; charset=utf-8");
}

}  // namespace tw::common
