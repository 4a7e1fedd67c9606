// The purchases extension: credits the gems of a completed store purchase, saves, and tells the
// player how the purchase ended.
#pragma once

#include <functional>
#include <string>

#include "common/app/app_extension.hpp"
#include "engine/event.hpp"
#include "engine/ref.hpp"
#include "game/type_module.hpp"
#include "platform/store/purchase_listener.hpp"

namespace tw::game {

class PaymentControlExtension : public common::AppExtension {
  TW_REGISTER_CLASS(PaymentControlExtension, common::AppExtension)

 public:
  // The store's listener, set with the content.
  engine::Ref<platform::PurchaseListener> purchaseListener;

  // Subscribes to the listener for the life of the game; fails without one.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override;

  // Credits the product's shop item and saves before the confirmation opens, so that quitting at
  // the popup keeps the gems. A product that leads to no shop item credits nothing: it is logged
  // as a data error and the failure popup says "ProductUnavailable".
  void OnPurchaseComplete(const platform::StoreProduct& product);
  // Logged; every reason but the player's own cancellation opens the failure popup.
  void OnPurchaseFailed(const platform::StoreProduct& product,
                        platform::PurchaseFailureReason reason);

 protected:
  void OnDestroy() override;

 private:
  void ShowFailure(const platform::StoreProduct& product, platform::PurchaseFailureReason reason);

  engine::HandlerId completedHandler_ = 0;
  engine::HandlerId failedHandler_ = 0;
};

}  // namespace tw::game
