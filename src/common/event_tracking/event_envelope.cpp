// The envelope's JSON form.
#include "common/event_tracking/event_envelope.hpp"

#include <nlohmann/json.hpp>

#include "common/event_tracking/dwh_json_settings.hpp"

namespace tw::common {

// Bundles an event with its name, session and time, and turns the bundle into JSON when the
// request body is written. Session and event are held by shared pointer, so their content is read
// at that moment, not at construction.
EventEnvelope::EventEnvelope(std::string eventType, std::shared_ptr<const SessionData> gameSession,
                             std::chrono::system_clock::time_point eventTimestamp,
                             std::shared_ptr<const DwhEventBase> eventData)
    : event_type(std::move(eventType)),
      game_session(std::move(gameSession)),
      event_timestamp(eventTimestamp),
      event_data(std::move(eventData)) {}

nlohmann::ordered_json EventEnvelope::ToDwhJson(const DwhJsonSettings& settings) const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["event_type"] = event_type;
  // A missing session gives a JSON null under the key instead of a dereference.
  json["game_session"] = game_session ? game_session->ToJson() : nlohmann::ordered_json();
  json["event_timestamp"] = settings.FormatTimestamp(event_timestamp);
  json["event_data"] = event_data ? event_data->ToDwhJson(settings) : nlohmann::ordered_json();
  return json;
}

}  // namespace tw::common
