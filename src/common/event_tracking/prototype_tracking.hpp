// The tracker of this framework: wraps every event in an envelope with the player's session
// data and sends it to the configured event service with basic authentication.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/event_tracking/dwh_event_tracking.hpp"
#include "common/event_tracking/session_data.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "platform/http/http_message.hpp"
#include "platform/settings/event_settings.hpp"

namespace tw::common {

class PrototypeTracking : public DwhEventTracking {
  TW_REGISTER_CLASS(PrototypeTracking, DwhEventTracking)

 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // Sends to `settings.url` as `settings.user` (an empty address keeps the events queued), over
  // the HTTP client polled by `pump`, each request with `limits`. `inner` replaces the default
  // handler at the end of the chain (a seam for tests). The session carries the application's
  // version and identifier.
  PrototypeTracking(std::optional<std::string> playerId, const platform::EventSettings& settings,
                    platform::ServicePump* pump, platform::RequestLimits limits = {},
                    std::unique_ptr<platform::HttpMessageHandler> inner = nullptr);

  // Later events carry this id, and so do queued events whose requests are not built yet.
  void SetPlayerId(std::optional<std::string> playerId);
  const SessionData& sessionData() const { return *_sessionData; }

  // Where envelopes take their time from; the system clock unless a test says otherwise.
  void SetClock(Clock clock) { clock_ = std::move(clock); }

 protected:
  EventData PrepareEventData(const std::string& eventName,
                             std::shared_ptr<const DwhEventBase> dwhEvent) override;

 private:
  std::shared_ptr<SessionData> _sessionData;
  Clock clock_ = [] { return std::chrono::system_clock::now(); };
};

}  // namespace tw::common
