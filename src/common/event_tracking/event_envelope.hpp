// What the prototype tracker sends for every event: its name, the session, when, and the event.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "common/event_tracking/dwh_event_base.hpp"
#include "common/event_tracking/dwh_payload.hpp"
#include "common/event_tracking/session_data.hpp"

namespace tw::common {

class EventEnvelope final : public DwhPayload {
 public:
  EventEnvelope(std::string eventType, std::shared_ptr<const SessionData> gameSession,
                std::chrono::system_clock::time_point eventTimestamp,
                std::shared_ptr<const DwhEventBase> eventData);

  std::string event_type;
  // The tracker's own session data, shared: the envelope is written with the player id current
  // when its request is built.
  std::shared_ptr<const SessionData> game_session;
  // The moment the event was prepared; written in UTC.
  std::chrono::system_clock::time_point event_timestamp;
  std::shared_ptr<const DwhEventBase> event_data;

  // event_type, game_session, event_timestamp, event_data, in that order.
  nlohmann::ordered_json ToDwhJson(const DwhJsonSettings& settings) const override;
};

}  // namespace tw::common
