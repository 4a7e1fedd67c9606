// The interstitial adapter's subscriptions and its one outcome.
#include "common/ads/mediation_interstitial_event_adapter.hpp"

#include "engine/log.hpp"
#include "engine/type_name.hpp"

namespace tw::common {

// Binds one interstitial show to the SDK's shared events: the constructor subscribes, and a close
// or a failure runs the matching callback and then unsubscribes. The flag _eventsRegistered guards
// the removal, which can be reached from an outcome, from the manager's next show or from the
// destructor.
MediationInterstitialEventAdapter::MediationInterstitialEventAdapter(
    platform::AdSdk& sdk, StateCallback onEventReceived, std::function<void()> onClosed,
    std::function<void(const std::string&)> onFailed)
    : sdk_(sdk),
      _onRewarded(std::move(onClosed)),
      _onFailed(std::move(onFailed)),
      _onEventReceived(std::move(onEventReceived)) {
  // Sent before subscribing, so "Requested" precedes any state that an SDK event causes.
  SendState("Requested");
  loadFailed_ = sdk_.onInterstitialLoadFailed.Add(
      [this](const platform::AdError& error) { OnFailed(error); });
  showFailed_ = sdk_.onInterstitialShowFailed.Add(
      [this](const platform::AdError& error) { OnFailed(error); });
  closed_ = sdk_.onInterstitialClosed.Add([this] { OnClosed(); });
  _eventsRegistered = true;
}

MediationInterstitialEventAdapter::~MediationInterstitialEventAdapter() { Dispose(); }

void MediationInterstitialEventAdapter::RemoveHandlers() {
  if (!_eventsRegistered) return;
  // Cleared first, so a repeated call returns above and each id is removed once.
  _eventsRegistered = false;
  sdk_.onInterstitialLoadFailed.Remove(loadFailed_);
  sdk_.onInterstitialShowFailed.Remove(showFailed_);
  sdk_.onInterstitialClosed.Remove(closed_);
}

void MediationInterstitialEventAdapter::SendState(const char* state) {
  if (_onEventReceived) _onEventReceived(state);
}

// Serves both load and show failures; the caller gets only the error's description.
void MediationInterstitialEventAdapter::OnFailed(const platform::AdError& error) {
  // The callback may start the next show, which lets go of this adapter.
  auto keepAlive = weak_from_this().lock();
  SendState("Failed");
  if (_onFailed) _onFailed(error.description);
  engine::log::Info("Interstitial failed: " + error.description + " " +
                    std::string(engine::ShortTypeName(engine::TypeNameOf(*this))));
  // If the callback started another show, the manager has already unsubscribed this adapter and
  // the call returns at the flag.
  RemoveHandlers();
}

void MediationInterstitialEventAdapter::OnClosed() {
  // Holds the adapter through the callback, as in OnFailed; the lock is empty if no shared_ptr
  // owns the adapter.
  auto keepAlive = weak_from_this().lock();
  SendState("Closed");
  if (_onRewarded) _onRewarded();
  engine::log::Info("Interstitial ad closed. " +
                    std::string(engine::ShortTypeName(engine::TypeNameOf(*this))));
  RemoveHandlers();
}

}  // namespace tw::common
