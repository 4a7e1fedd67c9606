// The event tracking extension: builds the tracker at start and sends events through it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/app/app_extension.hpp"
#include "common/event_tracking/prototype_tracking.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "platform/http/http_message.hpp"
#include "platform/settings/event_settings.hpp"

namespace tw::common {

class EventTrackingManager : public AppExtension {
  TW_REGISTER_CLASS(EventTrackingManager, AppExtension)

 public:
  // Set by the content before start: the service's deployment settings, the time limits of its
  // requests and the pump that polls its HTTP client (the current world's when none is given).
  void Configure(platform::EventSettings settings, platform::RequestLimits limits,
                 platform::ServicePump* pump);

  // Builds the tracker for the player id (the device's identifier when none is set); always
  // completes.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override;

  // Sends the event through the tracker; before the tracker exists it is warned about and dropped.
  void Send(std::shared_ptr<const DwhEventBase> p_dwhEvent);
  // Replaces the player id once the tracker exists; does nothing before.
  void SetPlayerId(const std::string& p_playerId);

  // The tracker; null before Initialize.
  PrototypeTracking* Tracking() const { return tracking_.get(); }

 private:
  std::unique_ptr<PrototypeTracking> tracking_;
  std::string _playerId;
  platform::EventSettings settings_;
  platform::RequestLimits limits_;
  platform::ServicePump* pump_ = nullptr;
};

}  // namespace tw::common
