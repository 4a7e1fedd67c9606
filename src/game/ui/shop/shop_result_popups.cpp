// The result popups' texts.
#include "game/ui/shop/shop_result_popups.hpp"

#include "game/data/catalog_definitions.hpp"
#include "game/ui/label_text.hpp"

namespace tw::game {

// Each popup's Initialize writes its argument into a single label once, so it has to be called
// again to show another result.
void ShopConfirmedPurchase::Initialize(const ShopItemDefinition& shopItem) {
  SetLabelText(gemValue, std::to_string(shopItem.reward_amount));
}

void ShopFailedPurchase::Initialize(const platform::StoreProduct& product,
                                    platform::PurchaseFailureReason reason) {
  (void)product;
  // Only the reason is shown; the product does not affect the text.
  SetLabelText(reasonText, std::string(platform::PurchaseFailureReasonName(reason)));
}

void VideoAdFailedView::Initialize(const std::string& reason) { SetLabelText(reasonText, reason); }

}  // namespace tw::game
