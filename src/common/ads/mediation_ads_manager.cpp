// The mediation ad extension: the SDK's start-up, and one adapter per show.
#include "common/ads/mediation_ads_manager.hpp"

#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/type_name.hpp"
#include "engine/world.hpp"

namespace tw::common {

// Starts the ad SDK found in the component's world and gives each rewarded or interstitial show a
// fresh adapter that turns SDK events into that show's callbacks. The SDK is looked up again on
// every call, so its absence is handled per call: availability reads false, shows report kNoSdk
// and pause messages are dropped. Initialize puts the manager's own handlers on the SDK and the
// application; Dispose takes them off together with the adapters' handlers.
platform::AdSdk* MediationAdsManager::sdk() const { return platform::AdSdk::Of(world()); }

void MediationAdsManager::Initialize(std::function<void()> onComplete,
                                     std::function<void(const std::string&)> onFailed) {
  (void)onFailed;
  engine::log::Info("Initializing the ads manager at frame {}", world().time().frameCount());
  platform::AdSdk* found = sdk();
  if (!found) {
    engine::log::Warning("{}: {}; every ad show will fail", engine::TypeNameOf(*this), kNoSdk);
    // A missing SDK counts as a completed start-up, so a sequence waiting on this extension moves
    // on.
    onComplete();
    return;
  }
  found->SetUserId(engine::Application::DeviceIdentifier());
  found->Init(AppKey);
  found->ValidateIntegration();
  found->SetAdaptersDebug(true);
  // Nothing to do on these; listening keeps the SDK's rewarded events flowing as it expects.
  Dispose();
  // The Dispose call above dropped earlier subscriptions, so a second Initialize does not double
  // them. The SDK is remembered because handler ids must go back to the events that issued them,
  // whatever sdk() returns later.
  subscribedSdk_ = found;
  opened_ = found->onRewardedVideoOpened.Add([] {});
  closed_ = found->onRewardedVideoClosed.Add([] {});
  // The handler captures this, so it has to come off before the manager is gone; OnDestroy sees to
  // that through Dispose.
  pause_ = engine::Application::OnPause().Add([this](bool paused) { OnApplicationPause(paused); });
  pauseSubscribed_ = true;
  engine::log::Info("Ad SDK initialized: {}", engine::TypeNameOf(*this));
  onComplete();
}

bool MediationAdsManager::IsRewardedVideoAvailable() const {
  if (kInDevelopmentEnvironment) return true;
  platform::AdSdk* found = sdk();
  return found && found->IsRewardedVideoAvailable();
}

bool MediationAdsManager::IsInterstitialReady() const {
  if (kInDevelopmentEnvironment) return true;
  platform::AdSdk* found = sdk();
  return found && found->IsInterstitialReady();
}

void MediationAdsManager::ShowRewardedVideo(const std::string& placement,
                                            RewardedCallback onRewarded, FailedCallback onFailed) {
  if (kInDevelopmentEnvironment) {
    if (onRewarded) onRewarded();
    return;
  }
  platform::AdSdk* found = sdk();
  if (!found) {
    engine::log::Warning("Video reward failed: {} (placement {})", kNoSdk, placement);
    if (onFailed) onFailed(kNoSdk);
    return;
  }
  // Replacing the pointer alone would not be enough: an adapter whose callback is starting this
  // show keeps itself alive and would stay subscribed.
  if (_videoEventAdapterCache) _videoEventAdapterCache->RemoveHandlers();
  _videoEventAdapterCache = std::make_shared<MediationVideoRewardEventAdapter>(
      *found, nullptr, std::move(onRewarded), std::move(onFailed));
  // Shown only after the adapter has subscribed, so events raised during this call reach it.
  found->ShowRewardedVideo(placement);
}

// Readiness is read again after the load request. A load that finishes later gives false now, and
// a later call can then return true.
bool MediationAdsManager::PrepareInterstitial() {
  platform::AdSdk* found = sdk();
  if (!found) return false;
  if (!IsInterstitialReady()) found->LoadInterstitial();
  return IsInterstitialReady();
}

void MediationAdsManager::ShowInterstitial(const std::string& placement, RewardedCallback onClosed,
                                           FailedCallback onFailed) {
  if (kInDevelopmentEnvironment) {
    if (onClosed) onClosed();
    return;
  }
  platform::AdSdk* found = sdk();
  if (!found) {
    engine::log::Warning("Interstitial failed: {} (placement {})", kNoSdk, placement);
    if (onFailed) onFailed(kNoSdk);
    return;
  }
  // Checked before the cached adapter is touched, so a refused show leaves the previous adapter in
  // place.
  if (!PrepareInterstitial()) {
    if (onFailed) onFailed("Interstitial ad is not ready yet.");
    return;
  }
  if (_interstitialEventAdapterCache) _interstitialEventAdapterCache->RemoveHandlers();
  _interstitialEventAdapterCache = std::make_shared<MediationInterstitialEventAdapter>(
      *found, nullptr, std::move(onClosed), std::move(onFailed));
  found->ShowInterstitial(placement);
}

void MediationAdsManager::ShowBanner(const std::string& placement,
                                     platform::BannerPosition position) {
  platform::AdSdk* found = sdk();
  if (!found) {
    engine::log::Warning("Banner not shown: {} (placement {})", kNoSdk, placement);
    return;
  }
  found->LoadBanner(placement, position);
}

void MediationAdsManager::OnApplicationPause(bool paused) {
  if (platform::AdSdk* found = sdk()) found->OnApplicationPause(paused);
}

void MediationAdsManager::Dispose() {
  if (_videoEventAdapterCache) _videoEventAdapterCache->RemoveHandlers();
  if (_interstitialEventAdapterCache) _interstitialEventAdapterCache->RemoveHandlers();
  if (subscribedSdk_) {
    subscribedSdk_->onRewardedVideoOpened.Remove(opened_);
    subscribedSdk_->onRewardedVideoClosed.Remove(closed_);
    subscribedSdk_ = nullptr;
    opened_ = closed_ = 0;
  }
  // Tracked apart from subscribedSdk_ because this event belongs to the application. Both marks
  // are cleared, so calling Dispose again does nothing.
  if (pauseSubscribed_) {
    engine::Application::OnPause().Remove(pause_);
    pauseSubscribed_ = false;
  }
}

void MediationAdsManager::OnDestroy() {
  Dispose();
  AbstractAdsManager::OnDestroy();
}

}  // namespace tw::common
