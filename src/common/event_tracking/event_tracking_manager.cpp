// The event tracking extension's start, sending and player id.
#include "common/event_tracking/event_tracking_manager.hpp"

#include <algorithm>
#include <cctype>

#include "common/app/log.hpp"
#include "engine/application.hpp"
#include "engine/type_name.hpp"

namespace tw::common {
namespace {

// Holds the player id and configuration until Initialize builds the tracker, then forwards events
// and id changes to it. Configure has to come before Initialize, which is where the stored values
// are read. Until the tracker exists, events are dropped and id changes ignored.
bool IsEmptyOrWhiteSpace(const std::string& text) {
  // An empty text counts as blank too, as all_of is true for an empty range; the unsigned char
  // parameter keeps negative char values out of isspace, where they are undefined.
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void EventTrackingManager::Configure(platform::EventSettings settings,
                                     platform::RequestLimits limits, platform::ServicePump* pump) {
  settings_ = std::move(settings);
  limits_ = limits;
  pump_ = pump;
}

void EventTrackingManager::Initialize(std::function<void()> onComplete,
                                      std::function<void(const std::string&)> onFailed) {
  (void)onFailed;
  if (IsEmptyOrWhiteSpace(_playerId)) _playerId = engine::Application::DeviceIdentifier();
  platform::ServicePump* pump = pump_ != nullptr ? pump_ : &platform::ServicePump::Instance();
  tracking_ = std::make_unique<PrototypeTracking>(_playerId, settings_, pump, limits_);
  onComplete();
}

void EventTrackingManager::Send(std::shared_ptr<const DwhEventBase> p_dwhEvent) {
  if (tracking_ == nullptr) {
    if (p_dwhEvent != nullptr) {
      const DwhEventBase& event = *p_dwhEvent;
      Log::Warning("Event tracking is not initialized yet: event of class '" +
                   std::string(engine::ShortTypeName(engine::TypeNameOf(event))) + "' dropped");
    }
    return;
  }
  tracking_->Send(std::move(p_dwhEvent));
}

void EventTrackingManager::SetPlayerId(const std::string& p_playerId) {
  if (tracking_ == nullptr) return;
  // Kept here as well, so that another Initialize builds its tracker with this id unless it is
  // blank.
  _playerId = p_playerId;
  tracking_->SetPlayerId(p_playerId);
}

}  // namespace tw::common
