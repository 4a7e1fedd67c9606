// Crediting completed purchases and reporting failed ones.
#include "game/ui/payment_control_extension.hpp"

#include "common/app/app_controller.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "engine/log.hpp"
#include "game/data/catalog_definitions.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/shop/shop_catalog.hpp"
#include "game/ui/shop/shop_result_popups.hpp"

namespace tw::game {

// Connects the store's purchase events to the game. Initialize fails without a listener; otherwise
// it registers both handlers, then completes. A completed purchase is matched to a shop item by
// product id, its gems are added and saved, and a confirmation opens. Failed purchases, and
// completed ones that match no item, share one failure popup.
void PaymentControlExtension::Initialize(std::function<void()> onComplete,
                                         std::function<void(const std::string&)> onFailed) {
  platform::PurchaseListener* listener = purchaseListener.get();
  if (!listener) {
    onFailed("PaymentControlExtension has no purchase listener to hear the store's purchases");
    return;
  }
  completedHandler_ = listener->onPurchaseComplete.Add(
      [this](const platform::StoreProduct& product) { OnPurchaseComplete(product); });
  failedHandler_ = listener->onPurchaseFailed.Add(
      [this](const platform::StoreProduct& product, platform::PurchaseFailureReason reason) {
        OnPurchaseFailed(product, reason);
      });
  onComplete();
}

void PaymentControlExtension::OnDestroy() {
  // Both handlers capture this, so they are removed before the extension goes away; with no
  // listener left there is nothing to remove them from.
  if (platform::PurchaseListener* listener = purchaseListener.get()) {
    listener->onPurchaseComplete.Remove(completedHandler_);
    listener->onPurchaseFailed.Remove(failedHandler_);
  }
  completedHandler_ = failedHandler_ = 0;
}

void PaymentControlExtension::OnPurchaseComplete(const platform::StoreProduct& product) {
  engine::log::Info("On purchase of {} complete", product.ToString());
  auto item = FindShopItemOfProduct(DefinitionsManager::Of(app()), product.id);
  GameModel* model = common::ExtensionOf<GameModel>(app());
  if (!item) {
    engine::log::Error(
        "The purchased product \"{}\" matches no price category with a shop item: no gems "
        "credited",
        product.id);
    // The store reported success here, so the reason is chosen by this code: the player sees the
    // purchase as an unavailable product.
    ShowFailure(product, platform::PurchaseFailureReason::ProductUnavailable);
    return;
  }
  if (!model) {
    engine::log::Error("The purchase of \"{}\" cannot be credited: there is no game model",
                       product.id);
    return;
  }
  // The gems are credited and saved before any popup opens, so the reward does not depend on a
  // popup manager being there.
  model->AddGems(item->reward_amount);
  model->Save();
  if (common::PopupManager* popups = common::PopupManagerProvider::ActiveManager(world()))
    popups->Open<ShopConfirmedPurchase>().Initialize(*item);
}

void PaymentControlExtension::OnPurchaseFailed(const platform::StoreProduct& product,
                                               platform::PurchaseFailureReason reason) {
  engine::log::Info("On purchase of {} failed because {}", product.ToString(),
                    platform::PurchaseFailureReasonName(reason));
  // A cancellation is the player's own choice: it is logged above but opens no popup.
  if (reason == platform::PurchaseFailureReason::UserCancelled) return;
  ShowFailure(product, reason);
}

void PaymentControlExtension::ShowFailure(const platform::StoreProduct& product,
                                          platform::PurchaseFailureReason reason) {
  // Without an active popup manager nothing is shown, and the log lines written by the callers are
  // the only trace.
  if (common::PopupManager* popups = common::PopupManagerProvider::ActiveManager(world()))
    popups->Open<ShopFailedPurchase>().Initialize(product, reason);
}

}  // namespace tw::game
