// The test popup's handlers: each only logs what happened.
#include "game/ui/flow/test_popup.hpp"

#include "common/ads/abstract_ads_manager.hpp"
#include "engine/log.hpp"

namespace tw::game {

// Connects the popup's two optional buttons to their handlers and writes the outcome of a rewarded
// video or a purchase to the log. The purchase callbacks are not connected here; they wait for a
// caller that passes them a product.
void TestPopup::Awake() {
  PopupWrapper::Awake();
  if (engine::ui::Button* button = videoButton.get())
    button->onClick().Add([this] { OnvideoButtonClick(); });
  if (engine::ui::Button* button = notificationButton.get())
    button->onClick().Add([this] { OnnotificationButtonClick(); });
}

void TestPopup::OnvideoButtonClick() {
  // The ad extension is optional in the host; its absence is logged in the same form as a failed
  // video.
  auto* ads = common::ExtensionOf<common::AbstractAdsManager>(app());
  if (!ads) {
    engine::log::Info("Video reward failed: {}", "there is no ad extension");
    return;
  }
  // The callbacks capture nothing, so they do not depend on the popup still being open when the
  // video ends.
  ads->ShowRewardedVideo(
      "DefaultPlacement", [] { engine::log::Info("Video reward closed"); },
      [](const std::string& reason) { engine::log::Info("Video reward failed: " + reason); });
}

void TestPopup::OnPurchaseComplete(const platform::StoreProduct& product) {
  engine::log::Info("Purchase complete: {}", product.ToString());
}

void TestPopup::OnPurchaseFailed(const platform::StoreProduct& product,
                                 platform::PurchaseFailureReason reason) {
  (void)reason;
  engine::log::Info("Purchase failed: {}", product.ToString());
}

}  // namespace tw::game
