// A gem pack's labels and buy button.
#include "game/ui/shop/shop_item_view.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "game/data/catalog_definitions.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/ui/label_text.hpp"
#include "game/ui/shop/shop_catalog.hpp"
#include "platform/store/in_app_store.hpp"

namespace tw::game {

// The product id of purchaseButton ties the pack together. Start uses it twice: the store's
// product gives the price label, and the shop item found through the catalog gives the offer name
// and gem amount. A click is passed on to the same purchaseButton, so the price shown and the
// purchase started share one id.
void ShopItemView::Awake() {
  if (engine::ui::Button* button = buyButton.get())
    button->onClick().Add([this] { OnbuyButtonClick(); });
}

void ShopItemView::Start() {
  if (!purchaseButton) return;
  const std::string& productId = purchaseButton->productId;
  platform::InAppStore* store = platform::InAppStore::Of(world());
  const platform::StoreProduct* product = store ? store->FindProduct(productId) : nullptr;
  // A missing store or product leaves the price label as it was, and the name and gems are still
  // filled in below.
  if (product) SetLabelText(priceValue, product->localizedPriceString);
  auto item = FindShopItemOfProduct(DefinitionsManager::Of(app()), productId);
  if (!item) {
    engine::log::Error("The shop's pack \"{}\" matches no price category or shop item", productId);
    return;
  }
  SetLabelText(ribbonText, item->offer_name);
  SetLabelText(gemValue, std::to_string(item->reward_amount));
}

void ShopItemView::OnbuyButtonClick() {
  if (platform::PurchaseButton* purchase = purchaseButton.get()) purchase->OnClick();
}

}  // namespace tw::game
