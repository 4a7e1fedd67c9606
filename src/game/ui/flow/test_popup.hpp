// A popup for trying the reward video and purchase callbacks by hand, opened from the debug
// window only.
#pragma once

#include <string>

#include "common/app/app_controller.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "game/popup_wrapper.hpp"
#include "game/type_module.hpp"
#include "platform/store/purchase_failure_reason.hpp"
#include "platform/store/store_product.hpp"

namespace tw::game {

class TestPopup : public PopupWrapper<common::AppController> {
  TW_REGISTER_CLASS(TestPopup, PopupWrapper<common::AppController>)

 public:
  engine::Ref<engine::ui::Button> videoButton;
  engine::Ref<engine::ui::Button> notificationButton;

  // A rewarded video for "DefaultPlacement" through the host's ad extension; its outcome is
  // logged.
  void OnvideoButtonClick();
  void OnnotificationButtonClick() {}
  // Each logs the product only.
  void OnPurchaseComplete(const platform::StoreProduct& product);
  void OnPurchaseFailed(const platform::StoreProduct& product,
                        platform::PurchaseFailureReason reason);

 protected:
  void Awake() override;
};

}  // namespace tw::game
