// The sandbox SDK's shows: what each setting makes of them, and the events in their order.
#include "platform/ads/sandbox_ad_sdk.hpp"

#include <fmt/format.h>

#include <utility>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::platform {

// Plays out rewarded videos and interstitials locally and raises the SDK's events for them. A show
// request is first refused if another ad is showing, then sorted by its setting into ShowFailed or
// Begin. Begin marks the show in showing_ and either puts up an overlay, whose end calls Finish
// later, or calls Finish straight away. Finish clears the show's state and raises the closing
// events. An interstitial needs LoadInterstitial first, and a show uses that load up.
SandboxAdSdk::SandboxAdSdk(engine::World& world, SandboxAdsSettings settings)
    : world_(world), settings_(settings) {}

SandboxAdSdk::~SandboxAdSdk() {
  // An SDK replaced mid-show takes its overlay along, without raising anything; at the world's
  // end the overlay is already gone.
  if (SandboxAdOverlay* shown = overlay()) shown->Dismiss();
}

void SandboxAdSdk::SetUserId(std::string_view userId) { userId_ = std::string(userId); }

void SandboxAdSdk::Init(std::string_view appKey) {
  initialized_ = true;
  // The key itself stays out of the log.
  engine::log::Info("Sandbox ad SDK started ({}); its ads are stand-ins shown on this device",
                    appKey.empty() ? "no app key" : "with an app key");
}

void SandboxAdSdk::ValidateIntegration() {
  engine::log::Info("Sandbox ad SDK integration: rewarded videos \"{}\", interstitials \"{}\"",
                    SandboxAdModeName(settings_.rewarded),
                    SandboxAdModeName(settings_.interstitial));
}

void SandboxAdSdk::SetAdaptersDebug(bool enabled) {
  engine::log::Info("Sandbox ad SDK: adapter debugging {}", enabled ? "on" : "off");
}

// The flag is kept even with no overlay up, because Begin hands it to the next one.
void SandboxAdSdk::OnApplicationPause(bool paused) {
  paused_ = paused;
  if (SandboxAdOverlay* shown = overlay()) shown->SetPaused(paused);
}

SandboxAdOverlay* SandboxAdSdk::overlay() const {
  SandboxAdOverlay* shown = overlay_.get();
  // The reference may still lead to an overlay already marked destroyed; callers get null for that
  // one too.
  return shown && !shown->isDestroyed() ? shown : nullptr;
}

bool SandboxAdSdk::IsRewardedVideoAvailable() const {
  return settings_.rewarded != SandboxAdMode::Unavailable && !showing_;
}

bool SandboxAdSdk::IsInterstitialReady() const {
  // With the setting "fail" a loaded interstitial still counts as ready; the failure comes only
  // when it is shown.
  return settings_.interstitial != SandboxAdMode::Unavailable && interstitialLoaded_ && !showing_;
}

AdError SandboxAdSdk::ConfiguredFailure(AdKind kind) const {
  return {kConfiguredFailureCode,
          fmt::format("the sandbox's configured failure ({} = \"fail\")",
                      kind == AdKind::Rewarded ? "ads.rewarded" : "ads.interstitial")};
}

void SandboxAdSdk::ShowFailed(AdKind kind, AdError error) {
  engine::log::Info("Sandbox ad SDK: {} show failed: {}",
                    kind == AdKind::Rewarded ? "rewarded video" : "interstitial",
                    error.description);
  if (kind == AdKind::Rewarded)
    onRewardedVideoShowFailed.Invoke(error);
  else
    onInterstitialShowFailed.Invoke(error);
}

void SandboxAdSdk::ShowRewardedVideo(std::string_view placement) {
  // Tested before the setting, so a second request during a show gets the already-showing code
  // whatever the mode. The show in progress is left untouched.
  if (showing_)
    return ShowFailed(AdKind::Rewarded, {kAlreadyShowingCode, "an ad is already showing"});
  switch (settings_.rewarded) {
    case SandboxAdMode::Unavailable:
      return ShowFailed(AdKind::Rewarded, {kNoAdCode, kNoVideoAvailable});
    case SandboxAdMode::Fail:
      return ShowFailed(AdKind::Rewarded, ConfiguredFailure(AdKind::Rewarded));
    case SandboxAdMode::Ask:
    case SandboxAdMode::Reward:
      return Begin(AdKind::Rewarded, placement, settings_.rewarded);
  }
}

void SandboxAdSdk::LoadInterstitial() {
  if (settings_.interstitial == SandboxAdMode::Unavailable) {
    engine::log::Info("Sandbox ad SDK: no interstitial to load");
    onInterstitialLoadFailed.Invoke(
        {kNoAdCode, "no interstitial available (ads.interstitial = \"unavailable\")"});
    return;
  }
  // Set before the event, so that a ready handler can call ShowInterstitial right there. Loading
  // again while loaded changes nothing but raises the event again.
  interstitialLoaded_ = true;
  onInterstitialReady.Invoke();
}

void SandboxAdSdk::ShowInterstitial(std::string_view placement) {
  if (showing_)
    return ShowFailed(AdKind::Interstitial, {kAlreadyShowingCode, "an ad is already showing"});
  switch (settings_.interstitial) {
    case SandboxAdMode::Unavailable:
      return ShowFailed(AdKind::Interstitial, {kNoAdCode, kNoVideoAvailable});
    case SandboxAdMode::Fail:
      // The configured failure uses up the load as a real show does, and it comes even when
      // nothing was loaded, since this case never looks at the flag.
      interstitialLoaded_ = false;
      return ShowFailed(AdKind::Interstitial, ConfiguredFailure(AdKind::Interstitial));
    case SandboxAdMode::Ask:
    case SandboxAdMode::Reward:
      if (!interstitialLoaded_) {
        return ShowFailed(AdKind::Interstitial,
                          {kNotLoadedCode, "no interstitial is loaded; load one first"});
      }
      // Cleared before Begin, which in "reward" mode raises the closed event before it returns. A
      // handler that loads the next interstitial there would lose it if the flag were cleared
      // afterwards.
      interstitialLoaded_ = false;
      return Begin(AdKind::Interstitial, placement, settings_.interstitial);
  }
}

void SandboxAdSdk::LoadBanner(std::string_view placement, BannerPosition position) {
  engine::log::Info("Sandbox ad SDK: no banner is shown for \"{}\" at the {}", placement,
                    position == BannerPosition::Top ? "top" : "bottom");
}

void SandboxAdSdk::Opened(AdKind kind) {
  if (kind == AdKind::Rewarded)
    onRewardedVideoOpened.Invoke();
  else
    onInterstitialOpened.Invoke();
}

void SandboxAdSdk::Begin(AdKind kind, std::string_view placement, SandboxAdMode mode) {
  // Set before any event goes out: an opened handler that asks for another ad is refused, and
  // Finish ignores calls made while this is empty.
  showing_ = kind;
  placement_ = std::string(placement);
  if (mode == SandboxAdMode::Ask) {
    // The callback holds a bare `this`; the destructor dismisses a live overlay, which drops the
    // callback before it could run on a dead SDK.
    SandboxAdOverlay& shown =
        SandboxAdOverlay::Show(world_, [this](bool watched) { Finish(watched); });
    // An ad requested while the application is paused starts with its count standing still.
    shown.SetPaused(paused_);
    // Stored before the opened event, so overlay() already finds it in a handler.
    overlay_ = &shown;
    Opened(kind);
    return;
  }
  Opened(kind);
  // With "reward" the whole show happens inside the caller's Show call: opened, then the reward
  // for a rewarded video, then closed.
  Finish(true);
}

void SandboxAdSdk::Finish(bool watched) {
  if (!showing_) return;
  // Cleared before the events, so that a handler may show the next ad at once.
  AdKind kind = *showing_;
  // Taken out along with the kind, because a handler that starts another show overwrites
  // placement_ while this one is still being reported.
  std::string placement = std::move(placement_);
  showing_.reset();
  overlay_.reset();
  if (kind == AdKind::Rewarded) {
    if (watched) {
      engine::log::Info("Sandbox ad SDK: rewarded video \"{}\" watched", placement);
      // The reward goes out before the close. A video watched at placement "Shop" grants {"Shop",
      // "Reward", 1}; one closed early skips this event and raises only the close.
      onRewardedVideoRewarded.Invoke({placement, kRewardName, kRewardAmount});
    } else {
      engine::log::Info("Sandbox ad SDK: rewarded video \"{}\" closed early", placement);
    }
    onRewardedVideoClosed.Invoke();
  } else {
    // An interstitial ends the same way whether its count ran out or Close was pressed, so
    // `watched` plays no part here.
    engine::log::Info("Sandbox ad SDK: interstitial \"{}\" closed", placement);
    onInterstitialClosed.Invoke();
  }
}

}  // namespace tw::platform
