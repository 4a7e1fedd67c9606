// How a store product leads to its offer: the price category named like the product, then the
// first shop item of that price. The shop's labels and the purchases' credits both ask here.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace tw::game {

class DefinitionsManager;
class PriceCategoryDefinition;
class ShopItemDefinition;

// The first price category, in list order, whose name is exactly `productId`; null when none
// is, or before the definitions are loaded.
std::shared_ptr<const PriceCategoryDefinition> FindPriceCategory(
    const DefinitionsManager* definitions, std::string_view productId);

// The first shop item, in list order, whose price_id is `priceDefId`; null when none is.
std::shared_ptr<const ShopItemDefinition> FindShopItemOfPrice(const DefinitionsManager* definitions,
                                                              int32_t priceDefId);

// Both steps: the shop item a purchase of `productId` credits, or null.
std::shared_ptr<const ShopItemDefinition> FindShopItemOfProduct(
    const DefinitionsManager* definitions, std::string_view productId);

}  // namespace tw::game
