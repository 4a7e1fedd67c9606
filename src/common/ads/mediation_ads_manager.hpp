// The ad extension on the mediation SDK of the world (platform::AdSdk::Of): one adapter per
// show turns the SDK's global events into that show's callbacks.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/ads/abstract_ads_manager.hpp"
#include "common/ads/mediation_interstitial_event_adapter.hpp"
#include "common/ads/mediation_video_reward_event_adapter.hpp"
#include "engine/event.hpp"
#include "platform/ads/ad_sdk.hpp"

namespace tw::common {

class MediationAdsManager : public AbstractAdsManager {
  TW_REGISTER_CLASS(MediationAdsManager, AbstractAdsManager)

 public:
  // The application's key with the SDK; empty by default.
  std::string AppKey;

  // The adapters of the last rewarded-video and interstitial shows, or none.
  std::shared_ptr<MediationVideoRewardEventAdapter> _videoEventAdapterCache;
  std::shared_ptr<MediationInterstitialEventAdapter> _interstitialEventAdapterCache;

  // Starts the SDK (user id = the device identifier, the app key, integration check, adapter
  // debugging) and listens to its rewarded-video opened and closed events and to the
  // application's pauses. Never fails; without an SDK in the world it says so and completes.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override;

  bool IsRewardedVideoAvailable() const override;
  bool IsInterstitialReady() const override;
  // Replaces the previous show's adapter, after unsubscribing it, so that only this show's
  // callbacks can fire. Without an SDK `onFailed` runs at once with the reason.
  void ShowRewardedVideo(const std::string& placement, RewardedCallback onRewarded,
                         FailedCallback onFailed) override;
  bool PrepareInterstitial() override;
  // "Interstitial ad is not ready yet." at once when none is ready even after asking for one.
  void ShowInterstitial(const std::string& placement, RewardedCallback onClosed,
                        FailedCallback onFailed) override;
  // Asks the SDK for a banner of its standard size at `position` for `placement`.
  void ShowBanner(const std::string& placement, platform::BannerPosition position);
  // The application was paused (true) or resumed (false): passed on to the SDK.
  void OnApplicationPause(bool paused);

  // Unsubscribes both cached adapters and the manager's own handlers from the SDK's events.
  void Dispose();

  // The text of a show that cannot start because the world has no SDK.
  static constexpr const char* kNoSdk = "No ad SDK is installed in this world";

 protected:
  void OnDestroy() override;

 private:
  platform::AdSdk* sdk() const;

  // This build never runs inside an editor; kept so the shows' shortcut stays visible.
  static constexpr bool kInDevelopmentEnvironment = false;

  platform::AdSdk* subscribedSdk_ = nullptr;  // the SDK the handlers below are on
  engine::HandlerId opened_ = 0, closed_ = 0;
  engine::HandlerId pause_ = 0;
  bool pauseSubscribed_ = false;
};

}  // namespace tw::common
