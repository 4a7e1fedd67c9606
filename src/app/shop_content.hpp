// The shop's content: the shop popup with its gem packs and free-gems video, the three result
// popups, the purchases extension with the store's listener, and the store's catalogue.
#pragma once

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::common {
class AppController;
}

namespace tw::app {

inline constexpr const char* kShopViewTemplate = "ShopView";
inline constexpr const char* kShopConfirmedPurchaseTemplate = "ShopConfirmedPurchase";
inline constexpr const char* kShopFailedPurchaseTemplate = "ShopFailedPurchase";
inline constexpr const char* kVideoAdFailedViewTemplate = "VideoAdFailedView";

// The shop's popup templates. The shop is made the first time it opens, which the HUD allows only
// once the definitions are loaded: its offers come from them, a gem pack for every shop item
// sold for real money and a video offer for every one granted for a rewarded video.
void RegisterShopTemplates(engine::World& world);

// The purchases extension on its own child of `parent`, with the store's listener beside it.
void AddPurchases(engine::Object& parent);

// Once the host has started: the store sells the definitions' price categories.
void ConnectStoreCatalog(common::AppController& host);

}  // namespace tw::app
