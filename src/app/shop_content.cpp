// The shop laid out as a phone shop at the 1080 × 1920 reference: a title bar with the close
// button, the gem packs two to a row (offer name on a ribbon, the gems, the price on the buy
// button), and the free-gems video offer across the bottom with its "Watch" button and cool-down.
#include "app/shop_content.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ui_content.hpp"
#include "common/app/app_controller.hpp"
#include "common/popup/popup_animation.hpp"
#include "engine/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/data/catalog_definitions.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/ui/payment_control_extension.hpp"
#include "game/ui/shop/shop_item_video_reward_view.hpp"
#include "game/ui/shop/shop_item_view.hpp"
#include "game/ui/shop/shop_result_popups.hpp"
#include "game/ui/shop/shop_view.hpp"
#include "platform/store/in_app_store.hpp"
#include "platform/store/purchase_button.hpp"
#include "platform/store/purchase_listener.hpp"

namespace tw::app {
namespace {

using engine::Vec2;
using engine::ui::HorizontalAlign;
using engine::ui::VerticalAlign;

// How the shop items say what they cost.
constexpr const char* kRealMoney = "real_money";
constexpr const char* kRewardedVideo = "rewarded_video";

// Two packs and their gap take 440 + 30 + 440 = 910 of the 980 width, which leaves 35 on either
// side.
constexpr Vec2 kShopSize{980, 1640};
constexpr Vec2 kPackSize{440, 510};
constexpr float kPackGap = 30;
// Measured from the shop's top edge, where down is negative; the space above holds the title and
// the close button.
constexpr float kPacksTop = -200;
// As wide as a full row of packs, 910, so that the edges line up.
constexpr Vec2 kVideoOfferSize{kPackSize.x * 2 + kPackGap, 300};
constexpr engine::Color kRibbon{214, 140, 20, 255};
constexpr engine::Color kCard{255, 250, 238, 255};

// One centred line that does not wrap. The label is returned so that a view can keep a pointer to
// it and change its text later.
engine::ui::Label& ShopText(engine::Object& parent, const char* name, Vec2 anchor, Vec2 position,
                            Vec2 size, const std::string& text, float fontSize,
                            engine::Color color) {
  auto& label = AddLabel(PlacedChild(parent, name, anchor, position, size), text, fontSize, color);
  label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  label.SetWrap(false);
  return label;
}

// A card of the shop: a light panel with a ribbon across its top edge holding the offer's name.
engine::ui::Label& Card(engine::Object& card, float width) {
  auto& panel = card.AddComponent<engine::ui::Image>();
  panel.SetSprite(UiArt::kPanel);
  panel.SetSliced(UiArt::kPanelSlice);
  panel.SetColor(kCard);
  // The ribbon is 36 narrower than its card: 404 on a pack, 874 on the video offer.
  engine::Object& ribbon = PlacedChild(card, "Ribbon", {0.5f, 1}, {0, -18}, {width - 36, 76});
  ribbon.AddComponent<engine::ui::Image>().SetColor(kRibbon);
  auto& name = AddLabel(ribbon, "", 40, UiColors::kTitleText);
  name.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  name.SetWrap(false);
  return name;
}

// Builds the card's parts and hands them to its view by pointer. The name, gems and price labels
// start empty; of the price category only the name is used here. `slot` counts the packs from 0,
// left to right and then down.
void BuildPack(engine::Object& shop, const game::PriceCategoryDefinition& price, int slot) {
  // Even slots go left and odd ones right: slot 0 is centred at -235 and slot 1 at 235, so the
  // cards' inner edges are at -15 and 15.
  float x = (slot % 2 == 0 ? -1.0f : 1.0f) * (kPackSize.x + kPackGap) / 2;
  // The integer division gives the row: slots 0 and 1 are at -200, slots 2 and 3 at -200 - 540 =
  // -740.
  float y = kPacksTop - static_cast<float>(slot / 2) * (kPackSize.y + kPackGap);
  engine::Object& card = PlacedChild(shop, "GemPack", {0.5f, 1}, {x, y}, kPackSize);
  // With the pivot on the top edge, y is where the card begins, not its middle.
  RectOf(card).SetPivot({0.5f, 1});
  auto& view = card.AddComponent<game::ShopItemView>();
  view.ribbonText = &Card(card, kPackSize.x);
  view.icon = &AddPicture(card, "Icon", {0.5f, 1}, {0, -110}, {150, 150}, UiArt::kGem);
  view.gemValue =
      &ShopText(card, "Gems", {0.5f, 1}, {0, -262}, {400, 80}, "", 64, UiColors::kPanelText);
  auto& buy = AddTextButton(card, "BuyButton", "", {0.5f, 0}, {380, 120});
  RectOf(buy.object()).SetAnchoredPosition({0, 28});
  RectOf(buy.object()).SetPivot({0.5f, 0});
  view.buyButton = &buy;
  // The price is written on the button's own label. The lookup is by name, so the button must have
  // a child called "Label".
  view.priceValue = buy.object().FindChild("Label")->GetComponent<engine::ui::Label>();
  view.priceValue->SetFontSize(48);
  auto& purchase = card.AddComponent<platform::PurchaseButton>();
  // The same name that ConnectStoreCatalog gives the store for this price category; the two must
  // stay equal for the button to find its product.
  purchase.productId = price.name;
  view.purchaseButton = &purchase;
}

// `top` is the card's upper edge, measured from the top of the shop. Unlike a pack, the reward is
// written here from the item, while the offer's name goes to the view as its title.
void BuildVideoOffer(engine::Object& shop, const game::ShopItemDefinition& item, float top) {
  engine::Object& card = PlacedChild(shop, "VideoOffer", {0.5f, 1}, {0, top}, kVideoOfferSize);
  RectOf(card).SetPivot({0.5f, 1});
  auto& view = card.AddComponent<game::ShopItemVideoRewardView>();
  view.shopItemDefId = item.def_id;
  view.title = item.offer_name;
  view.ribbonText = &Card(card, kVideoOfferSize.x);
  view.icon = &AddPicture(card, "Icon", {0, 0}, {60, 40}, {140, 140}, UiArt::kGem);
  // A reward of 5 reads "+5".
  view.gemValue = &ShopText(card, "Gems", {0, 0}, {210, 40}, {220, 140},
                            "+" + std::to_string(item.reward_amount), 64, UiColors::kPanelText);
  ShopText(card, "Caption", {0, 0}, {210, 160}, {300, 50}, "Watch a video", 36,
           UiColors::kPanelText);
  auto& watch = AddTextButton(card, "WatchButton", "Watch", {1, 0}, {340, 120});
  RectOf(watch.object()).SetPivot({1, 0});
  RectOf(watch.object()).SetAnchoredPosition({-40, 80});
  view.buyButton = &watch;
  view.timeValue =
      &ShopText(card, "Cooldown", {1, 0}, {-210, 40}, {340, 44}, "", 36, UiColors::kPanelText);
  // Centres the label on its x of -210, the middle of the Watch button: right edge -40, less half
  // of its 340 width. It reaches up to 62, just below the button's lower edge at 80.
  RectOf(view.timeValue->object()).SetPivot({0.5f, 0.5f});
}

// The offers of the definitions, in list order; none before they are loaded.
void BuildOffers(engine::Object& shop, const game::DefinitionsManager* definitions) {
  // A missing manager and a missing list end the same way: an error in the log and a shop without
  // offers.
  const auto* items =
      definitions ? definitions->GetDefinitions<game::ShopItemDefinition>() : nullptr;
  if (!items) {
    engine::log::Error("The shop was made before the definitions were loaded: it has no offers");
    return;
  }
  // Counts only the packs that are built, so a skipped item leaves no hole in the grid.
  int packs = 0;
  std::vector<const game::ShopItemDefinition*> videos;
  for (const auto& item : *items) {
    if (!item) continue;
    if (item->price_type == kRewardedVideo) {
      // Videos wait until every pack is counted, because their place depends on the number of
      // rows. They therefore come after the packs, wherever the list has them.
      videos.push_back(item.get());
      continue;
    }
    // An item with any other price type gets no card and no message.
    if (item->price_type != kRealMoney) continue;
    auto price = definitions->GetDefinition<game::PriceCategoryDefinition>(item->price_id);
    if (!price) {
      engine::log::Error("Shop item {} names price category {}, which does not exist", item->def_id,
                         item->price_id);
      continue;
    }
    BuildPack(shop, *price, packs++);
  }
  // Rounds up to whole rows: 3 packs take (3 + 1) / 2 = 2 rows, so the first video begins at -200
  // - 2 * 540 = -1280. With no packs it begins at -200.
  float top = kPacksTop - static_cast<float>((packs + 1) / 2) * (kPackSize.y + kPackGap);
  for (const auto* video : videos) {
    BuildVideoOffer(shop, *video, top);
    top -= kVideoOfferSize.y + kPackGap;
  }
}

// Builds the frame, title and close button first and the offers last, so a shop without
// definitions can still be closed.
void BuildShopView(engine::Object& root) {
  root.AddComponent<engine::ui::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, kShopSize);
  auto& panel = root.AddComponent<engine::ui::Image>();
  panel.SetSprite(UiArt::kPanel);
  panel.SetSliced(UiArt::kPanelSlice);
  root.AddComponent<engine::ui::CanvasGroup>();
  common::AddPopupAnimator(root);
  auto& view = root.AddComponent<game::ShopView>();
  ShopText(root, "Title", {0.5f, 1}, {0, -90}, {600, 100}, "Shop", 72, UiColors::kPanelText);
  auto& close = AddTextButton(root, "Close", "X", {1, 1}, {110, 110});
  RectOf(close.object()).SetAnchoredPosition({-24, -24});
  // The pivot in the top right corner makes the -24 offsets the margins between the button and the
  // panel's corner.
  RectOf(close.object()).SetPivot({1, 1});
  view.CloseButtons.emplace_back(&close);
  // The template's builder is given only the root, so the definitions are reached through the
  // controller's instance.
  BuildOffers(root, game::DefinitionsManager::Of(common::AppController::instance()));
}

// A result popup: the house message panel with its reason or amount in a line of its own.
engine::ui::Label& BuildResultPopup(engine::Object& root, common::PopupBehaviour& view,
                                    const char* title, const char* icon, const char* body,
                                    engine::Color valueColor, float valueSize) {
  MessagePopup parts = BuildMessagePopup(root, title, icon, body, "OK");
  view.CloseButtons.emplace_back(parts.button);
  // With an icon the body moves down to -560 and the value stands above it at -430; without one
  // the body is at -220 and the value below it at -500.
  RectOf(parts.body->object()).SetAnchoredPosition({0, icon ? -560.0f : -220.0f});
  engine::Object& value =
      PlacedChild(root, "Value", {0.5f, 1}, {0, icon ? -430.0f : -500.0f}, {760, 120});
  auto& label = AddLabel(value, "", valueSize, valueColor);
  label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  return label;
}

// The amount label starts empty and is handed to the view through gemValue.
void BuildConfirmedPurchase(engine::Object& root) {
  auto& view = root.AddComponent<game::ShopConfirmedPurchase>();
  view.gemValue = &BuildResultPopup(root, view, "Thank you!", UiArt::kGem,
                                    "The gems are in your purse.", UiColors::kAccent, 96);
  // Replaces the -430 that BuildResultPopup gives a popup with an icon.
  RectOf(view.gemValue->object()).SetAnchoredPosition({0, -440});
}

// A null icon selects the layout with the reason beneath the body.
void BuildFailedPurchase(engine::Object& root) {
  auto& view = root.AddComponent<game::ShopFailedPurchase>();
  view.reasonText = &BuildResultPopup(root, view, "Purchase failed", nullptr,
                                      "The store did not complete the purchase, and nothing was "
                                      "charged.",
                                      UiColors::kAccent, 48);
}

void BuildVideoAdFailed(engine::Object& root) {
  auto& view = root.AddComponent<game::VideoAdFailedView>();
  view.reasonText =
      &BuildResultPopup(root, view, "No video", nullptr,
                        "The video could not be shown. Try again later.", UiColors::kAccent, 40);
  // Lets a long reason break into lines within the 760 wide value box.
  view.reasonText->SetWrap(true);
}

}  // namespace

// Only registers the builders; no popup is made here. Each builder adds to its root the same view
// type that its template is registered for.
void RegisterShopTemplates(engine::World& world) {
  world.templates().Register<game::ShopView>(kShopViewTemplate, BuildShopView);
  world.templates().Register<game::ShopConfirmedPurchase>(kShopConfirmedPurchaseTemplate,
                                                          BuildConfirmedPurchase);
  world.templates().Register<game::ShopFailedPurchase>(kShopFailedPurchaseTemplate,
                                                       BuildFailedPurchase);
  world.templates().Register<game::VideoAdFailedView>(kVideoAdFailedViewTemplate,
                                                      BuildVideoAdFailed);
}

// The listener is added first because the extension takes a pointer to it. Both sit on one child
// object, so they belong together.
void AddPurchases(engine::Object& parent) {
  engine::Object& object = parent.CreateChild("PaymentControlExtension");
  auto& listener = object.AddComponent<platform::PurchaseListener>();
  object.AddComponent<game::PaymentControlExtension>().purchaseListener = &listener;
}

// The store and the definitions are looked up inside the handler, not at this call, because the
// definitions may not be loaded yet. The handler keeps a reference to `host`, whose own event
// holds it.
void ConnectStoreCatalog(common::AppController& host) {
  host.OnInitialized.Add([&host] {
    platform::InAppStore* store = platform::InAppStore::Of(host.world());
    const auto* definitions = game::DefinitionsManager::Of(&host);
    const auto* prices =
        definitions ? definitions->GetDefinitions<game::PriceCategoryDefinition>() : nullptr;
    // Without a store or price categories the catalogue is left as it is.
    if (!store || !prices) return;
    std::vector<platform::StoreProductDefinition> products;
    for (const auto& price : *prices)
      if (price) products.push_back({price->name, price->price, price->currency});
    // Holds every price category of the definitions, including those that no shop item names.
    store->SetCatalog(products);
  });
}

}  // namespace tw::app
