// The sandbox store: every outcome setting, the dialog's two answers, a purchase while another
// waits, products outside the catalogue, the price texts, and the listener and button on top.
#include "platform/store/sandbox_store.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/button_finder.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"
#include "platform/store/purchase_button.hpp"
#include "platform/store/purchase_listener.hpp"

namespace tw::platform {
namespace {

// Runs the sandbox store in an engine world, from its catalogue through Purchase to a completed or
// failed event. The fixture writes both kinds of event into one list, so tests can check their
// order and number. With a fixed outcome the purchase ends inside the Purchase call; with default
// settings it waits until the dialog's Buy or Cancel is clicked. Install has to come before any
// use of the store pointer, and SetCatalog before a purchase that should go through. The last
// tests add the listener and button components, with a store and without one.
SandboxStoreSettings WithOutcome(SandboxStoreOutcome outcome) {
  SandboxStoreSettings settings;
  settings.outcome = outcome;
  return settings;
}

// What the store reported, in order: "completed gems_small" or "failed gems_small UserCancelled".
class SandboxStoreTest : public ::testing::Test {
 protected:
  SandboxStore& Install(SandboxStoreSettings settings = {}) {
    // The cast back from the base type holds because the object handed over here is itself a
    // SandboxStore. A later call points the fixture at the new store and attaches the recording
    // handlers to that one.
    store = &static_cast<SandboxStore&>(
        InAppStore::Install(world, std::make_unique<SandboxStore>(world, std::move(settings))));
    store->PurchaseCompleted.Add(
        [this](const StoreProduct& product) { events.push_back("completed " + product.id); });
    store->PurchaseFailed.Add([this](const StoreProduct& product, PurchaseFailureReason reason) {
      events.push_back("failed " + product.id + " " +
                       std::string(PurchaseFailureReasonName(reason)));
    });
    return *store;
  }
  void SetShopCatalog() {
    store->SetCatalog({{"gems_small", 0.99, "USD"}, {"gems_large", 19.99, "USD"}});
  }
  // The texts of the dialog's labels, in hierarchy order.
  std::vector<std::string> DialogTexts() const {
    // Stays empty when no dialog is open, so a test that indexes the result needs a waiting
    // purchase first.
    std::vector<std::string> texts;
    if (engine::Object* dialog = store->dialog())
      for (auto* label : dialog->GetComponentsInChildren<engine::ui::Label>())
        texts.push_back(label->text());
    return texts;
  }

  engine::World world;
  // Not owned: the unique_ptr was handed to InAppStore::Install.
  SandboxStore* store = nullptr;
  std::vector<std::string> events;
};

TEST(PurchaseFailureReasonTest, NamesAreExactBothWays) {
  // The order must follow kPurchaseFailureReasons, because the two lists are compared index by
  // index.
  const std::vector<std::string> names{"PurchasingUnavailable", "ExistingPurchasePending",
                                       "ProductUnavailable",    "SignatureInvalid",
                                       "UserCancelled",         "PaymentDeclined",
                                       "DuplicateTransaction",  "Unknown"};
  // Stops the test on a length mismatch, before the loop could index past the end of the shorter
  // list.
  ASSERT_EQ(names.size(), kPurchaseFailureReasons.size());
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(PurchaseFailureReasonName(kPurchaseFailureReasons[i]), names[i]);
    EXPECT_EQ(ParsePurchaseFailureReason(names[i]), kPurchaseFailureReasons[i]);
  }
  // Near misses must give no value: parsing neither folds case nor trims spaces.
  for (const char* other : {"usercancelled", "USERCANCELLED", "", " Unknown", "Cancelled"})
    EXPECT_FALSE(ParsePurchaseFailureReason(other)) << other;
}

TEST(StoreProductTest, PriceTextsAreMadeWithTwoDecimalsAndAPoint) {
  struct Case {
    double price;
    const char* currency;
    const char* text;
  };
  // 0.995 gives "0.99" because the nearest double lies slightly below 0.995 and so rounds down.
  // The yen case shows that two decimals are used whatever the currency, and that thousands are
  // not grouped.
  for (const Case& c : {Case{0.99, "USD", "USD 0.99"}, Case{19.99, "USD", "USD 19.99"},
                        Case{5, "EUR", "EUR 5.00"}, Case{0, "USD", "USD 0.00"},
                        Case{1234.5, "JPY", "JPY 1234.50"}, Case{0.995, "USD", "USD 0.99"}})
    EXPECT_EQ(MakePriceText(c.price, c.currency), c.text);
  EXPECT_EQ((StoreProduct{"gems_small", "USD 0.99"}).ToString(), "gems_small (USD 0.99)");
}

TEST_F(SandboxStoreTest, PriceTextsComeFromTheSettingsElseFromThePrice) {
  SandboxStoreSettings settings;
  // A text from the settings is used as it stands, with its comma and trailing sign. "not_sold"
  // has a text but no catalogue entry, and a text alone must not make a product.
  settings.prices = {{"gems_small", "0,99 €"}, {"not_sold", "9,99 €"}};
  Install(settings);
  SetShopCatalog();
  ASSERT_TRUE(store->FindProduct("gems_small"));
  EXPECT_EQ(store->FindProduct("gems_small")->localizedPriceString, "0,99 €");
  EXPECT_EQ(store->FindProduct("gems_large")->localizedPriceString, "USD 19.99");
  EXPECT_EQ(store->FindProduct("not_sold"), nullptr);
}

TEST_F(SandboxStoreTest, ProductsWithoutAnIdOrAUsablePriceAndRepeatsAreLeftOut) {
  Install();
  // NaN needs its own case, since every ordered comparison with it is false and a plain "price <
  // 0" test would let it pass. Of the two gems_small entries the first wins, so the price text
  // below is "USD 0.99" and not "USD 5.00".
  store->SetCatalog({{"", 1, "USD"},
                     {"negative", -1, "USD"},
                     {"nan", std::numeric_limits<double>::quiet_NaN(), "USD"},
                     {"gems_small", 0.99, "USD"},
                     {"gems_small", 5, "USD"}});
  EXPECT_EQ(store->FindProduct("negative"), nullptr);
  EXPECT_EQ(store->FindProduct("nan"), nullptr);
  ASSERT_TRUE(store->FindProduct("gems_small"));
  EXPECT_EQ(store->FindProduct("gems_small")->localizedPriceString, "USD 0.99");
}

TEST_F(SandboxStoreTest, CompleteAndEveryReasonEndThePurchaseAtOnceWithoutADialog) {
  std::vector<std::pair<SandboxStoreOutcome, std::string>> cases{
      {{SandboxStoreOutcome::Kind::Complete}, "completed gems_small"}};
  // Taking the reasons from the array means that one added there is covered here as well.
  for (PurchaseFailureReason reason : kPurchaseFailureReasons)
    cases.push_back({{SandboxStoreOutcome::Kind::Fail, reason},
                     "failed gems_small " + std::string(PurchaseFailureReasonName(reason))});
  for (const auto& [outcome, expected] : cases) {
    // Each round installs another store into the same world, so the events of the last round have
    // to go first.
    events.clear();
    Install(WithOutcome(outcome));
    SetShopCatalog();
    store->Purchase("gems_small");
    EXPECT_EQ(events, std::vector<std::string>{expected}) << SandboxStoreOutcomeName(outcome);
    EXPECT_FALSE(store->dialog());
    EXPECT_FALSE(store->purchasePending());
    // The next purchase is not held up by the last.
    store->Purchase("gems_large");
    EXPECT_EQ(events.size(), 2u);
  }
}

TEST_F(SandboxStoreTest, AskShowsASandboxDialogAndBuyCompletesOnce) {
  Install();
  SetShopCatalog();
  store->Purchase("gems_large");
  EXPECT_TRUE(events.empty());
  ASSERT_TRUE(store->dialog());
  EXPECT_EQ(DialogTexts(),
            (std::vector<std::string>{"Sandbox store", "gems_large", "USD 19.99",
                                      "A test purchase: nothing is charged.", "Cancel", "Buy"}));
  // This reference does not keep the dialog alive. It shows the two stages of closing: the store
  // lets go of the dialog at the click, while the object itself is gone after the next step.
  engine::Ref<engine::Object> dialog(store->dialog());
  store->buyButton()->Click();
  EXPECT_EQ(events, std::vector<std::string>{"completed gems_large"});
  EXPECT_FALSE(store->dialog());
  world.Step();
  EXPECT_FALSE(dialog);  // freed with the frame
  // Counted again after the step, because freeing the dialog must not add a cancellation to a
  // purchase already completed.
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(SandboxStoreTest, AskWithCancelFailsAsUserCancelled) {
  Install();
  SetShopCatalog();
  store->Purchase("gems_small");
  ASSERT_TRUE(store->cancelButton());
  store->cancelButton()->Click();
  EXPECT_EQ(events, std::vector<std::string>{"failed gems_small UserCancelled"});
  EXPECT_FALSE(store->purchasePending());
}

TEST_F(SandboxStoreTest, TheDialogIsTheTopmostThingAPlayerCanPress) {
  engine::ui::UiSystem::Of(world).SetScreenSize(engine::PixelSize{540, 960});
  Install();
  SetShopCatalog();
  store->Purchase("gems_small");
  world.Step();
  auto& ui = engine::ui::UiSystem::Of(world);
  auto buy = engine::ui::FindButtonByCaption(ui, "Buy");
  auto cancel = engine::ui::FindButtonByCaption(ui, "Cancel");
  ASSERT_TRUE(buy && cancel);
  // Ties the caption found on the screen to the store's own button, so the press below cannot be
  // answered by another one.
  EXPECT_EQ(buy->button, store->buyButton());
  // A press where the player sees the button reaches it.
  ui.HandlePointer({engine::PointerPhase::Down, buy->screenPoint});
  // The pointer goes down and up at the same point, and the purchase has to complete through the
  // UI's own hit testing instead of a direct Click().
  ui.HandlePointer({engine::PointerPhase::Up, buy->screenPoint});
  EXPECT_EQ(events, std::vector<std::string>{"completed gems_small"});
}

TEST_F(SandboxStoreTest, APurchaseWhileOneWaitsFailsAndTheFirstStillEndsAsAnswered) {
  Install();
  SetShopCatalog();
  store->Purchase("gems_small");
  // Both further purchases are refused at once, even the one for the product already waiting, and
  // neither replaces the open dialog.
  store->Purchase("gems_large");
  store->Purchase("gems_small");
  EXPECT_EQ(events, (std::vector<std::string>{"failed gems_large ExistingPurchasePending",
                                              "failed gems_small ExistingPurchasePending"}));
  ASSERT_TRUE(store->purchasePending());
  store->buyButton()->Click();
  EXPECT_EQ(events.back(), "completed gems_small");
  // Two refusals and one completion: the click answers the first purchase alone.
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(SandboxStoreTest, AProductOutsideTheCatalogueAndAStoreWithoutOneFail) {
  // With an outcome of Complete, a failure below can come only from the catalogue checks.
  Install(WithOutcome({SandboxStoreOutcome::Kind::Complete}));
  store->Purchase("gems_small");
  SetShopCatalog();
  store->Purchase("gems_huge");
  // An empty catalogue still counts as one, so the reason is now ProductUnavailable and not
  // PurchasingUnavailable. It also replaces the earlier list: gems_small was in that and is no
  // longer found.
  store->SetCatalog({});
  store->Purchase("gems_small");
  EXPECT_EQ(events, (std::vector<std::string>{"failed gems_small PurchasingUnavailable",
                                              "failed gems_huge ProductUnavailable",
                                              "failed gems_small ProductUnavailable"}));
}

TEST_F(SandboxStoreTest, AHandlerMayStartTheNextPurchaseFromTheAnswer) {
  Install();
  SetShopCatalog();
  bool again = true;
  store->PurchaseCompleted.Add([&](const StoreProduct&) {
    // The exchange gives true once, so only the first completion starts another purchase.
    if (std::exchange(again, false)) store->Purchase("gems_large");
  });
  store->Purchase("gems_small");
  store->buyButton()->Click();
  // The store must have closed the first purchase before raising its event, or the nested call
  // would be refused as ExistingPurchasePending. It must also leave the new purchase alone once
  // the handlers return.
  ASSERT_TRUE(store->purchasePending());
  EXPECT_EQ(DialogTexts()[1], "gems_large");
  store->cancelButton()->Click();
  EXPECT_EQ(events,
            (std::vector<std::string>{"completed gems_small", "failed gems_large UserCancelled"}));
}

TEST_F(SandboxStoreTest, ADialogTakenAwayCountsAsCancelledAtTheNextPurchase) {
  Install();
  SetShopCatalog();
  store->Purchase("gems_small");
  // The dialog goes without either button being clicked, so the first purchase has no answer of
  // its own.
  world.Destroy(*store->dialog());
  world.Step();
  store->Purchase("gems_large");
  // The single event belongs to the first purchase. The second is not refused, but waits for an
  // answer itself.
  EXPECT_EQ(events, std::vector<std::string>{"failed gems_small UserCancelled"});
  EXPECT_TRUE(store->purchasePending());
}

TEST_F(SandboxStoreTest, TheListenerReRaisesAndTheButtonPurchases) {
  Install(WithOutcome({SandboxStoreOutcome::Kind::Complete}));
  SetShopCatalog();
  engine::Object& shop = world.CreateObject("Shop");
  auto& listener = shop.AddComponent<PurchaseListener>();
  // Filled through the listener, while the fixture's events come straight from the store. The
  // difference between the two shows when the listener is gone.
  std::vector<std::string> heard;
  listener.onPurchaseComplete.Add([&](const StoreProduct& p) { heard.push_back(p.ToString()); });
  listener.onPurchaseFailed.Add([&](const StoreProduct& p, PurchaseFailureReason reason) {
    heard.push_back(p.id + " " + std::string(PurchaseFailureReasonName(reason)));
  });
  engine::Object& buttonObject = world.CreateObject("Buy gems");
  auto& button = buttonObject.AddComponent<engine::ui::Button>();
  buttonObject.AddComponent<PurchaseButton>().productId = "gems_large";
  button.Click();
  // This object has no Button component, so OnClick is called directly. The failure must still
  // carry the id of a product the catalogue does not know.
  auto& unknown = world.CreateObject("Other").AddComponent<PurchaseButton>();
  unknown.productId = "gems_none";
  unknown.OnClick();
  EXPECT_EQ(heard,
            (std::vector<std::string>{"gems_large (USD 19.99)", "gems_none ProductUnavailable"}));
  world.Destroy(shop);
  world.Step();
  button.Click();
  // With the shop destroyed, the third purchase reaches the store's own handlers but no longer the
  // listener's: two texts heard against three events.
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(events.size(), 3u);
}

TEST(InAppStoreTest, AWorldWithoutAStoreHasNone) {
  engine::World world;
  // Looking for a store must not create one: the result is null, and the button and listener below
  // have to cope with that.
  EXPECT_EQ(InAppStore::Of(world), nullptr);
  auto& button = world.CreateObject("Buy").AddComponent<PurchaseButton>();
  button.productId = "gems_small";
  button.OnClick();  // logs why nothing happens
  // Nothing is compared after this: the test passes if the listener can be created and a frame run
  // with no store to listen to.
  auto& listener = world.CreateObject("Listener").AddComponent<PurchaseListener>();
  (void)listener;
  world.Step();
}

}  // namespace
}  // namespace tw::platform
