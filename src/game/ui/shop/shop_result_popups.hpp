// The small popups that tell how a purchase or a video ended: gems credited, a purchase failed
// (with the store's reason), a video failed (with the ad service's reason).
#pragma once

#include <string>

#include "common/app/app_controller.hpp"
#include "engine/ref.hpp"
#include "engine/ui/label.hpp"
#include "game/popup_wrapper.hpp"
#include "game/type_module.hpp"
#include "platform/store/purchase_failure_reason.hpp"
#include "platform/store/store_product.hpp"

namespace tw::game {

class ShopItemDefinition;

class ShopConfirmedPurchase : public PopupWrapper<common::AppController> {
  TW_REGISTER_CLASS(ShopConfirmedPurchase, PopupWrapper<common::AppController>)

 public:
  engine::Ref<engine::ui::Label> gemValue;

  // Shows the gems the shop item credited.
  void Initialize(const ShopItemDefinition& shopItem);
};

class ShopFailedPurchase : public PopupWrapper<common::AppController> {
  TW_REGISTER_CLASS(ShopFailedPurchase, PopupWrapper<common::AppController>)

 public:
  engine::Ref<engine::ui::Label> reasonText;

  // Shows the reason's name ("PaymentDeclined", …).
  void Initialize(const platform::StoreProduct& product, platform::PurchaseFailureReason reason);
};

class VideoAdFailedView : public PopupWrapper<common::AppController> {
  TW_REGISTER_CLASS(VideoAdFailedView, PopupWrapper<common::AppController>)

 public:
  engine::Ref<engine::ui::Label> reasonText;

  void Initialize(const std::string& reason);
};

}  // namespace tw::game
