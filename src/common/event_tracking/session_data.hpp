// Who and what sends the events: the player and the application, in every event's envelope.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace tw::common {

struct SessionData {
  std::optional<std::string> player_id;  // absent: left out of the envelope
  std::string app_version;
  std::string identifier;  // the application's package identifier

  // player_id, app_version, identifier, in that order.
  nlohmann::ordered_json ToJson() const;
};

}  // namespace tw::common
