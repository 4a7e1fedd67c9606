// The listener's subscription to the world's store.
#include "platform/store/purchase_listener.hpp"

#include "engine/log.hpp"

namespace tw::platform {

// Passes the store's purchase events on to the listener's own events from Awake until OnDestroy.
// Without a store, store_ stays null and OnDestroy has nothing to undo.
void PurchaseListener::Awake() {
  store_ = InAppStore::Of(world());
  if (!store_) {
    engine::log::Warning(
        "PurchaseListener on {}: this world has no in-app store; no purchase "
        "will be reported",
        object().name());
    return;
  }
  completed_ = store_->PurchaseCompleted.Add(
      [this](const StoreProduct& product) { onPurchaseComplete.Invoke(product); });
  failed_ =
      store_->PurchaseFailed.Add([this](const StoreProduct& product, PurchaseFailureReason reason) {
        onPurchaseFailed.Invoke(product, reason);
      });
}

void PurchaseListener::OnDestroy() {
  if (!store_) return;
  // Both handlers capture this, so they must be gone before the listener is.
  store_->PurchaseCompleted.Remove(completed_);
  store_->PurchaseFailed.Remove(failed_);
  completed_ = failed_ = 0;
  // A repeated call now returns at the check above.
  store_ = nullptr;
}

}  // namespace tw::platform
