// The rewarded-video adapter's subscriptions and its one outcome.
#include "common/ads/mediation_video_reward_event_adapter.hpp"

#include "engine/log.hpp"
#include "engine/type_name.hpp"

namespace tw::common {

// Binds one rewarded-video show to the SDK's shared events. A reward or a show failure is an
// outcome: it runs its callback and then unsubscribes, while opening and closing are only passed
// on as states. The flag _eventsRegistered lets the outcome, the manager's next show and the
// destructor all ask for removal, with only the first doing the work.
MediationVideoRewardEventAdapter::MediationVideoRewardEventAdapter(
    platform::AdSdk& sdk, StateCallback onEventReceived, std::function<void()> onRewarded,
    std::function<void(const std::string&)> onFailed)
    : sdk_(sdk),
      _onRewarded(std::move(onRewarded)),
      _onFailed(std::move(onFailed)),
      _onEventReceived(std::move(onEventReceived)) {
  SendState("Requested");
  rewarded_ = sdk_.onRewardedVideoRewarded.Add(
      [this](const platform::AdPlacementInfo& placement) { OnRewarded(placement); });
  showFailed_ = sdk_.onRewardedVideoShowFailed.Add(
      [this](const platform::AdError& error) { OnShowFailed(error); });
  opened_ = sdk_.onRewardedVideoOpened.Add([this] { SendState("Opened"); });
  // Closing does not unsubscribe, so a reward that arrives after the close is still delivered. A
  // video closed without a reward leaves the adapter listening until it is removed or destroyed.
  closed_ = sdk_.onRewardedVideoClosed.Add([this] { SendState("Closed"); });
  _eventsRegistered = true;
}

MediationVideoRewardEventAdapter::~MediationVideoRewardEventAdapter() { Dispose(); }

void MediationVideoRewardEventAdapter::RemoveHandlers() {
  if (!_eventsRegistered) return;
  _eventsRegistered = false;
  sdk_.onRewardedVideoRewarded.Remove(rewarded_);
  sdk_.onRewardedVideoShowFailed.Remove(showFailed_);
  sdk_.onRewardedVideoOpened.Remove(opened_);
  sdk_.onRewardedVideoClosed.Remove(closed_);
}

// States are optional: with an empty callback, as the ads manager passes, they are dropped.
void MediationVideoRewardEventAdapter::SendState(const char* state) {
  if (_onEventReceived) _onEventReceived(state);
}

void MediationVideoRewardEventAdapter::OnRewarded(const platform::AdPlacementInfo& placement) {
  // The callback may start the next show, which lets go of this adapter.
  auto keepAlive = weak_from_this().lock();
  SendState("Rewarded");
  if (_onRewarded) _onRewarded();
  engine::log::Info("Video reward succeeded: " + placement.placementName + " " +
                    std::string(engine::ShortTypeName(engine::TypeNameOf(*this))));
  // Does nothing if the callback began a new show, since the manager then removed these handlers
  // already.
  RemoveHandlers();
}

void MediationVideoRewardEventAdapter::OnShowFailed(const platform::AdError& error) {
  // Keeps the adapter alive for the log line and the removal below, even if the callback makes the
  // manager replace it.
  auto keepAlive = weak_from_this().lock();
  SendState("Failed");
  if (_onFailed) _onFailed(error.description);
  engine::log::Info("Video reward failed: " + error.description + " " +
                    std::string(engine::ShortTypeName(engine::TypeNameOf(*this))));
  RemoveHandlers();
}

}  // namespace tw::common
