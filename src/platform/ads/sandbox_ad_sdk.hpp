// The desktop's stand-in for an ad mediation SDK: rewarded videos and interstitials that go as
// the settings say (a countdown overlay the player can close, the outcome at once, the
// configured failure, or no ad), with the SDK's events raised on the main thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ref.hpp"
#include "platform/ads/ad_sdk.hpp"
#include "platform/ads/sandbox_ad_overlay.hpp"
#include "platform/settings/sandbox_settings.hpp"

namespace tw::platform {

class SandboxAdSdk : public AdSdk {
 public:
  // The codes of the sandbox's AdErrors.
  static constexpr int kConfiguredFailureCode = 1;
  static constexpr int kNoAdCode = 2;
  static constexpr int kNotLoadedCode = 3;
  static constexpr int kAlreadyShowingCode = 4;
  // The show-failed description when the setting is "unavailable".
  static constexpr const char* kNoVideoAvailable = "no video available";
  // What a watched rewarded video grants, with its placement's name.
  static constexpr const char* kRewardName = "Reward";
  static constexpr int kRewardAmount = 1;

  SandboxAdSdk(engine::World& world, SandboxAdsSettings settings);
  ~SandboxAdSdk() override;
  SandboxAdSdk(const SandboxAdSdk&) = delete;
  SandboxAdSdk& operator=(const SandboxAdSdk&) = delete;

  // Recorded and logged; the sandbox needs none of them to show its ads.
  void SetUserId(std::string_view userId) override;
  void Init(std::string_view appKey) override;
  void ValidateIntegration() override;
  void SetAdaptersDebug(bool enabled) override;
  // Pauses and resumes the count of an overlay on screen.
  void OnApplicationPause(bool paused) override;

  // Not while an ad is on screen, nor with the setting "unavailable".
  bool IsRewardedVideoAvailable() const override;
  // "ask", "reward": opened, then the reward and the close once the count has run out (or at
  // once); Close on the overlay gives opened and closed only. "fail": show-failed with the
  // configured failure. "unavailable": show-failed "no video available".
  void ShowRewardedVideo(std::string_view placement) override;

  // Once loaded and until shown, unless the setting is "unavailable".
  bool IsInterstitialReady() const override;
  // Ready at once (the ready event before this returns), or load-failed when "unavailable".
  void LoadInterstitial() override;
  // As a rewarded video without the reward; it needs a loaded interstitial, which it uses up.
  void ShowInterstitial(std::string_view placement) override;

  // Logged only: the sandbox has no banner to show.
  void LoadBanner(std::string_view placement, BannerPosition position) override;

  const SandboxAdsSettings& settings() const { return settings_; }
  const std::string& userId() const { return userId_; }
  bool initialized() const { return initialized_; }
  // The overlay on screen, or null.
  SandboxAdOverlay* overlay() const;

 private:
  enum class AdKind { Rewarded, Interstitial };

  // Starts a show that the settings let go ahead.
  void Begin(AdKind kind, std::string_view placement, SandboxAdMode mode);
  void Finish(bool watched);
  void Opened(AdKind kind);
  void ShowFailed(AdKind kind, AdError error);
  AdError ConfiguredFailure(AdKind kind) const;

  engine::World& world_;
  SandboxAdsSettings settings_;
  std::string userId_;
  bool initialized_ = false;
  bool paused_ = false;
  bool interstitialLoaded_ = false;
  // The show on screen, if any.
  std::optional<AdKind> showing_;
  std::string placement_;
  engine::Ref<SandboxAdOverlay> overlay_;
};

}  // namespace tw::platform
