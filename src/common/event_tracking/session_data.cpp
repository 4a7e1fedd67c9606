// The session data's JSON form.
#include "common/event_tracking/session_data.hpp"

#include <nlohmann/json.hpp>

namespace tw::common {

// Writes the session as an ordered JSON object, in which an absent player id becomes null while an
// empty one stays an empty string.
nlohmann::ordered_json SessionData::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["player_id"] = player_id ? nlohmann::ordered_json(*player_id) : nlohmann::ordered_json();
  json["app_version"] = app_version;
  json["identifier"] = identifier;
  return json;
}

}  // namespace tw::common
