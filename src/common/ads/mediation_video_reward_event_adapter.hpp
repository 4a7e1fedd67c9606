// Turns the ad SDK's global rewarded-video events into the callbacks of one show: the reward or
// the failure, at most once, after which it lets go of the SDK's events.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/type_module.hpp"
#include "engine/event.hpp"
#include "engine/type_registry.hpp"
#include "platform/ads/ad_sdk.hpp"

namespace tw::common {

class MediationVideoRewardEventAdapter
    : public std::enable_shared_from_this<MediationVideoRewardEventAdapter> {
  TW_REGISTER_CLASS(MediationVideoRewardEventAdapter)

 public:
  using StateCallback = std::function<void(const std::string&)>;

  // Keeps the callbacks, sends "Requested" to `onEventReceived` when there is one, and
  // subscribes to the SDK's rewarded, show-failed, opened and closed events. `sdk` outlives it.
  MediationVideoRewardEventAdapter(platform::AdSdk& sdk, StateCallback onEventReceived,
                                   std::function<void()> onRewarded,
                                   std::function<void(const std::string&)> onFailed);
  ~MediationVideoRewardEventAdapter();
  MediationVideoRewardEventAdapter(const MediationVideoRewardEventAdapter&) = delete;
  MediationVideoRewardEventAdapter& operator=(const MediationVideoRewardEventAdapter&) = delete;

  // Unsubscribes from the SDK; nothing when it is not subscribed.
  void RemoveHandlers();
  void Dispose() { RemoveHandlers(); }
  bool eventsRegistered() const { return _eventsRegistered; }

 private:
  void OnRewarded(const platform::AdPlacementInfo& placement);
  void OnShowFailed(const platform::AdError& error);
  void SendState(const char* state);

  platform::AdSdk& sdk_;
  std::function<void()> _onRewarded;
  std::function<void(const std::string&)> _onFailed;
  StateCallback _onEventReceived;
  bool _eventsRegistered = false;
  engine::HandlerId rewarded_ = 0, showFailed_ = 0, opened_ = 0, closed_ = 0;
};

}  // namespace tw::common
