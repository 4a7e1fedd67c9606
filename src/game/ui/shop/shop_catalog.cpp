// Finding a product's price category and shop item by scanning the lists in order.
#include "game/ui/shop/shop_catalog.hpp"

#include <algorithm>

#include "game/data/catalog_definitions.hpp"
#include "game/data/definitions_manager.hpp"

namespace tw::game {
namespace {

// Both searches share one linear scan: FirstOf takes the definition list of the record type and
// returns the first record its predicate accepts, skipping null entries. FindShopItemOfProduct
// chains them, from product name to price category and from that category's def_id to a shop item.
// List order decides between duplicates, so reordering records can change which item a purchase
// credits.
template <typename T, typename Matches>
std::shared_ptr<const T> FirstOf(const DefinitionsManager* definitions, Matches matches) {
  const auto* list = definitions ? definitions->GetDefinitions<T>() : nullptr;
  if (!list) return nullptr;
  auto found = std::find_if(list->begin(), list->end(), [&](const std::shared_ptr<T>& record) {
    return record && matches(*record);
  });
  return found == list->end() ? nullptr : *found;
}

}  // namespace

std::shared_ptr<const PriceCategoryDefinition> FindPriceCategory(
    const DefinitionsManager* definitions, std::string_view productId) {
  return FirstOf<PriceCategoryDefinition>(
      definitions,
      [productId](const PriceCategoryDefinition& price) { return price.name == productId; });
}

std::shared_ptr<const ShopItemDefinition> FindShopItemOfPrice(const DefinitionsManager* definitions,
                                                              int32_t priceDefId) {
  return FirstOf<ShopItemDefinition>(definitions, [priceDefId](const ShopItemDefinition& item) {
    return item.price_id == priceDefId;
  });
}

std::shared_ptr<const ShopItemDefinition> FindShopItemOfProduct(
    const DefinitionsManager* definitions, std::string_view productId) {
  auto price = FindPriceCategory(definitions, productId);
  // Only the first category of that name is followed: if no shop item carries its def_id the
  // result is null, and a later category of the same name is not tried.
  return price ? FindShopItemOfPrice(definitions, price->def_id) : nullptr;
}

}  // namespace tw::game
