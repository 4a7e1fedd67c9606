// Turns the ad SDK's global interstitial events into the callbacks of one show: the close or the
// failure, at most once, after which it lets go of the SDK's events.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/type_module.hpp"
#include "engine/event.hpp"
#include "engine/type_registry.hpp"
#include "platform/ads/ad_sdk.hpp"

namespace tw::common {

class MediationInterstitialEventAdapter
    : public std::enable_shared_from_this<MediationInterstitialEventAdapter> {
  TW_REGISTER_CLASS(MediationInterstitialEventAdapter)

 public:
  using StateCallback = std::function<void(const std::string&)>;

  // Keeps the callbacks, sends "Requested" to `onEventReceived` when there is one, and
  // subscribes to the SDK's interstitial load-failed, show-failed and closed events. `sdk`
  // outlives it.
  MediationInterstitialEventAdapter(platform::AdSdk& sdk, StateCallback onEventReceived,
                                    std::function<void()> onClosed,
                                    std::function<void(const std::string&)> onFailed);
  ~MediationInterstitialEventAdapter();
  MediationInterstitialEventAdapter(const MediationInterstitialEventAdapter&) = delete;
  MediationInterstitialEventAdapter& operator=(const MediationInterstitialEventAdapter&) = delete;

  // Unsubscribes from the SDK; nothing when it is not subscribed.
  void RemoveHandlers();
  void Dispose() { RemoveHandlers(); }
  bool eventsRegistered() const { return _eventsRegistered; }

 private:
  void OnFailed(const platform::AdError& error);
  void OnClosed();
  void SendState(const char* state);

  platform::AdSdk& sdk_;
  std::function<void()> _onRewarded;  // the close callback
  std::function<void(const std::string&)> _onFailed;
  StateCallback _onEventReceived;
  bool _eventsRegistered = false;
  engine::HandlerId loadFailed_ = 0, showFailed_ = 0, closed_ = 0;
};

}  // namespace tw::common
