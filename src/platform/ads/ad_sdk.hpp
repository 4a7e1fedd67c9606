// The ad mediation SDK as the game sees it: rewarded videos, interstitials and banners, with
// global events delivered on the main thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/event.hpp"

namespace tw::engine {
class World;
}

namespace tw::platform {

// What a rewarded placement grants, as the SDK reports it with the reward event.
struct AdPlacementInfo {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

struct AdError {
  int code = 0;
  std::string description;
};

enum class BannerPosition { Top, Bottom };

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  virtual void SetUserId(std::string_view userId) = 0;
  virtual void Init(std::string_view appKey) = 0;
  // Checks the SDK's integration and logs what it finds.
  virtual void ValidateIntegration() = 0;
  virtual void SetAdaptersDebug(bool enabled) = 0;
  // The application was paused (true) or resumed (false).
  virtual void OnApplicationPause(bool paused) = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  // Shows a video; its outcome arrives through the rewarded-video events.
  virtual void ShowRewardedVideo(std::string_view placement) = 0;

  virtual bool IsInterstitialReady() const = 0;
  // Starts loading one; the ready or load-failed event follows.
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial(std::string_view placement) = 0;

  virtual void LoadBanner(std::string_view placement, BannerPosition position) = 0;

  // Rewarded videos. A video closed before its end is opened and closed without a reward.
  engine::Event<const AdPlacementInfo&> onRewardedVideoRewarded;
  engine::Event<const AdError&> onRewardedVideoShowFailed;
  engine::Event<> onRewardedVideoOpened;
  engine::Event<> onRewardedVideoClosed;
  // Interstitials.
  engine::Event<> onInterstitialReady;
  engine::Event<const AdError&> onInterstitialLoadFailed;
  engine::Event<const AdError&> onInterstitialShowFailed;
  engine::Event<> onInterstitialOpened;
  engine::Event<> onInterstitialClosed;

  // The SDK of `world`: the one installed there, or null when none is.
  static AdSdk* Of(engine::World& world);
  // Makes `sdk` (not null) the SDK of `world`, in place of any before it, for the world's life.
  // Install it before anything subscribes: subscribers keep the SDK they found.
  static AdSdk& Install(engine::World& world, std::unique_ptr<AdSdk> sdk);
};

}  // namespace tw::platform
