// The framework's ad extension: rewarded videos and interstitials behind one interface, each show
// ending in exactly one callback once it has an outcome.
#pragma once

#include <functional>
#include <string>

#include "common/app/app_extension.hpp"

namespace tw::common {

class AbstractAdsManager : public AppExtension {
  TW_REGISTER_CLASS(AbstractAdsManager, AppExtension)

 public:
  using RewardedCallback = std::function<void()>;
  using FailedCallback = std::function<void(const std::string&)>;

  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual bool IsInterstitialReady() const = 0;

  // `onRewarded` once the video has been watched to its reward, or `onFailed` with the reason;
  // a video closed early calls neither.
  virtual void ShowRewardedVideo(const std::string& placement, RewardedCallback onRewarded,
                                 FailedCallback onFailed) = 0;
  // Asks for an interstitial when none is ready; the readiness after asking.
  virtual bool PrepareInterstitial() = 0;
  // `onClosed` once the interstitial has been shown and closed, or `onFailed` with the reason.
  virtual void ShowInterstitial(const std::string& placement, RewardedCallback onClosed,
                                FailedCallback onFailed) = 0;
};

}  // namespace tw::common
