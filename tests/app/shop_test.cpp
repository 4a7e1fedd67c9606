// The shop with the shipped content and the sandbox store and ad SDK: packs labelled from the
// definitions and the store, purchases credited and saved before their popup, failures shown
// by name, the free-gems video with its cool-down, and the battle paused while the shop is open.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <tw/build_info.hpp>
#include <vector>

#include "app/assembled_app.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "common/ui/abstract_loading_screen.hpp"
#include "common/ui/ui_manager.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/button_finder.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/battle/game.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/payment_control_extension.hpp"
#include "game/ui/shop/shop_item_video_reward_view.hpp"
#include "game/ui/shop/shop_item_view.hpp"
#include "game/ui/shop/shop_result_popups.hpp"
#include "game/ui/shop/shop_view.hpp"
#include "platform/settings/sandbox_settings.hpp"
#include "platform/store/in_app_store.hpp"
#include "support/json_text.hpp"
#include "support/shipped_content.hpp"

namespace tw::app {
namespace {

using platform::PurchaseFailureReason;
using platform::SandboxStoreOutcome;

// The wall and steady clocks of the video offer, moved by hand.
struct TestClock {
  int64_t utcTicks = 639'000'000'000'000'000;  // in 2025
  std::chrono::steady_clock::time_point steady{std::chrono::hours(1000)};

  // Moves both clocks by the same amount. A test that wants them to disagree changes utcTicks by
  // itself afterwards.
  void Advance(double seconds) {
    utcTicks += static_cast<int64_t>(seconds * game::kTicksPerSecond);
    // The cast is needed because a duration in floating-point seconds does not convert implicitly
    // to the steady clock's integer one.
    steady += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
  }
  // The functions hold a pointer to this object, so a later Advance shows at the next reading
  // without setting the clock again, and the object must outlive their use.
  game::ShopClock Clock() {
    return {[this] { return utcTicks; }, [this] { return steady; }};
  }
};

// Each test calls StartWith itself, since the sandbox settings have to be chosen before the app is
// assembled. A test that starts twice calls TearDown in between.
class ShopTest : public testing::AssembledApp {
 protected:
  // A failed ASSERT in here returns from this helper only, not from the test that called it.
  void StartWith(const platform::SandboxSettings& sandbox,
                 platform::ServiceSettings services =
                     platform::ServiceSettings::Defaults(build::kContentDir)) {
    Assemble(services, {}, sandbox);
    // Set between Assemble and Run, so whatever starts in Run already finds the 540 × 960 screen.
    engine::ui::UiSystem::Of(*world).SetScreenSize(engine::PixelSize{540, 960});
    Run();
    ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
    model = host->GetExtension<game::GameModel>();
    battle = host->GetExtension<game::Game>();
    ASSERT_TRUE(model && battle);
    // The loading screen steps aside once started, as the program has it.
    if (auto* loading = host->GetExtension<common::UIManager>()->loading())
      loading->object().SetActive(false);
    // The stage begins, as a player starts it: the start popup goes and the HUD is in reach.
    Press("Start");
    Frames(30);
  }
  // Only the store's outcome varies; the rewarded ad is set to pay out, and a test that needs
  // another ad mode changes the result before StartWith.
  static platform::SandboxSettings StoreOutcome(SandboxStoreOutcome outcome) {
    platform::SandboxSettings sandbox;
    sandbox.store.outcome = outcome;
    sandbox.ads.rewarded = platform::SandboxAdMode::Reward;
    return sandbox;
  }
  // Looked up at each call, because a second StartWith in one test brings a new world with its own
  // manager.
  common::PopupManager& popups() { return *common::PopupManagerProvider::ActiveManager(*world); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Step();
  }
  // Presses the topmost pressable button with that caption, as a player's tap would.
  void Press(const std::string& caption) {
    // Gives whatever the previous press opened one frame before the search.
    Frames(1);
    auto found = engine::ui::FindButtonByCaption(engine::ui::UiSystem::Of(*world), caption);
    ASSERT_TRUE(found) << "no button \"" << caption << "\"";
    // Clicks the button directly, with no frame after it, so a test can check at once what the
    // handler did. Packs are told apart by their price caption: "USD 4.99" buys gems_medium.
    found->button->Click();
  }
  game::ShopView& OpenShop() {
    Frames(1);
    Press("Shop");
    Frames(30);  // the opening animation
    // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(popups().IsVisible<game::ShopView>());
    return popups().Get<game::ShopView>();
  }
  std::vector<game::ShopItemView*> Packs() {
    return popups().Get<game::ShopView>().object().GetComponentsInChildren<game::ShopItemView>();
  }
  game::ShopItemVideoRewardView& VideoOffer() {
    auto offers = popups()
                      .Get<game::ShopView>()
                      .object()
                      .GetComponentsInChildren<game::ShopItemVideoRewardView>();
    EXPECT_EQ(offers.size(), 1u);
    return *offers.front();
  }
  // Reads the save file and not the model, so it shows what has really been written by then.
  int32_t SavedGems() {
    auto save = test_support::ReadJsonFile(dataDir.path() / "Zorbel_local.data");
    return save["gem_amount"].get<int32_t>();
  }

  // Not owned: both belong to the running app, are null before StartWith and have to be set again
  // by it after a TearDown.
  game::GameModel* model = nullptr;
  game::Game* battle = nullptr;
};

TEST_F(ShopTest, TheShopShowsEveryPackWithItsNameGemsAndPriceAndPausesTheBattle) {
  auto sandbox = StoreOutcome({SandboxStoreOutcome::Kind::Complete});
  // Replaces the store's price for one pack only. The other three keep their USD prices, which
  // shows that the label is the store's text for that product.
  sandbox.store.prices["gems_small"] = "0,99 €";
  StartWith(sandbox);
  OpenShop();
  EXPECT_TRUE(battle->paused());
  auto packs = Packs();
  ASSERT_EQ(packs.size(), 4u);
  struct Shown {
    const char* ribbon;
    const char* gems;
    const char* price;
  };
  const Shown expected[] = {{"Pouch of Gems", "100", "0,99 €"},
                            {"Bag of Gems", "550", "USD 4.99"},
                            {"Chest of Gems", "1200", "USD 9.99"},
                            {"Hoard of Gems", "2600", "USD 19.99"}};
  // Compared by position, so the order of the packs in the shop is checked along with their texts.
  for (size_t i = 0; i < packs.size(); ++i) {
    EXPECT_EQ(packs[i]->ribbonText->text(), expected[i].ribbon);
    EXPECT_EQ(packs[i]->gemValue->text(), expected[i].gems);
    EXPECT_EQ(packs[i]->priceValue->text(), expected[i].price);
  }
  EXPECT_EQ(VideoOffer().ribbonText->text(), "Free Gems");
  Press("X");
  EXPECT_FALSE(battle->paused());
}

TEST_F(ShopTest, APurchaseIsCreditedAndSavedBeforeItsConfirmationOpens) {
  StartWith(StoreOutcome({SandboxStoreOutcome::Kind::Complete}));
  int32_t gems = model->GemsAmount();
  OpenShop();
  // Stays empty if the listener is not called, and an empty optional equals no number, so the
  // comparison below then fails.
  std::optional<int32_t> savedWhenShown;
  auto* listener = host->GetExtension<game::PaymentControlExtension>()->purchaseListener.get();
  ASSERT_NE(listener, nullptr);
  // After the extension's own handler: the popup is open and the file already written.
  listener->onPurchaseComplete.Add([&](const platform::StoreProduct&) {
    EXPECT_TRUE(popups().IsVisible<game::ShopConfirmedPurchase>());
    savedWhenShown = SavedGems();
  });
  Press("USD 4.99");
  EXPECT_EQ(model->GemsAmount(), gems + 550);
  // The value read inside the handler, not after the press: a save made only once the popup was
  // open would leave the old amount here.
  EXPECT_EQ(savedWhenShown, gems + 550);
  ASSERT_TRUE(popups().IsVisible<game::ShopConfirmedPurchase>());
  EXPECT_EQ(popups().Get<game::ShopConfirmedPurchase>().gemValue->text(), "550");
  EXPECT_EQ(capture.Count(engine::log::Level::Info, "On purchase of gems_medium"), 1);
}

TEST_F(ShopTest, TheSandboxDialogBuysOrCancelsAndACancellationShowsNothing) {
  StartWith(StoreOutcome({SandboxStoreOutcome::Kind::Ask}));
  int32_t gems = model->GemsAmount();
  OpenShop();
  Press("USD 0.99");
  Frames(2);
  Press("Cancel");
  // Long enough for a popup to open, as OpenShop allows the same 30 frames, so the checks below
  // would see one that a cancellation brought up.
  Frames(30);
  EXPECT_EQ(model->GemsAmount(), gems);
  EXPECT_FALSE(popups().IsVisible<game::ShopFailedPurchase>());
  EXPECT_FALSE(popups().IsVisible<game::ShopConfirmedPurchase>());
  EXPECT_TRUE(popups().IsVisible<game::ShopView>());
  Press("USD 0.99");
  Frames(2);
  Press("Buy");
  EXPECT_EQ(model->GemsAmount(), gems + 100);
  EXPECT_TRUE(popups().IsVisible<game::ShopConfirmedPurchase>());
}

TEST_F(ShopTest, EveryOtherFailureShowsTheReasonsName) {
  for (PurchaseFailureReason reason : platform::kPurchaseFailureReasons) {
    // A cancellation shows no popup at all, as the test above checks.
    if (reason == PurchaseFailureReason::UserCancelled) continue;
    std::string name(platform::PurchaseFailureReasonName(reason));
    SCOPED_TRACE(name);
    StartWith(StoreOutcome({SandboxStoreOutcome::Kind::Fail, reason}));
    int32_t gems = model->GemsAmount();
    OpenShop();
    Press("USD 9.99");
    EXPECT_EQ(model->GemsAmount(), gems);
    ASSERT_TRUE(popups().IsVisible<game::ShopFailedPurchase>());
    EXPECT_EQ(popups().Get<game::ShopFailedPurchase>().reasonText->text(), name);
    EXPECT_EQ(capture.Count(engine::log::Level::Info, "failed because " + name), 1);
    // Takes this turn's app down before the next StartWith. The framework calls TearDown once more
    // after the last turn, so it has to bear being called twice.
    TearDown();
  }
}

TEST_F(ShopTest, AProductThatLeadsToNoShopItemCreditsNothingAndSaysProductUnavailable) {
  StartWith(StoreOutcome({SandboxStoreOutcome::Kind::Complete}));
  int32_t gems = model->GemsAmount();
  // Calls the handler directly with a product id that matches no shop item, leaving the store out
  // of it.
  host->GetExtension<game::PaymentControlExtension>()->OnPurchaseComplete(
      {"gems_unknown", "USD 1.00"});
  EXPECT_EQ(model->GemsAmount(), gems);
  ASSERT_TRUE(popups().IsVisible<game::ShopFailedPurchase>());
  EXPECT_EQ(popups().Get<game::ShopFailedPurchase>().reasonText->text(), "ProductUnavailable");
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "\"gems_unknown\""), 1);
}

// Two shop items of one price category: the first in list order is what a purchase credits.
TEST_F(ShopTest, APriceWithTwoShopItemsCreditsTheFirst) {
  auto database = test_support::ReadJsonFile(test_support::ShippedDatabase());
  for (auto& [key, document] : database.items())
    if (document.is_object() && document.contains("Shop_items")) {
      // A copy, so it can be changed and appended without touching the first item. It keeps that
      // item's price category and differs in its id and reward: crediting the first gives 100, the
      // copy 7 and both 107.
      auto extra = document["Shop_items"][0];
      extra["def_id"] = 99;
      extra["reward_amount"] = 7;
      document["Shop_items"].push_back(extra);
    }
  auto file = dataDir.path() / "two_items.json";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // StartWith has the app read it.
  std::ofstream(file) << database.dump();
  auto services = platform::ServiceSettings::Defaults(build::kContentDir);
  services.databaseFile = file;
  StartWith(StoreOutcome({SandboxStoreOutcome::Kind::Complete}), services);
  int32_t gems = model->GemsAmount();
  OpenShop();
  Press("USD 0.99");
  EXPECT_EQ(model->GemsAmount(), gems + 100);
}

TEST_F(ShopTest, TheVideoRewardsThenCountsItsCoolDownDownOnceASecond) {
  StartWith(StoreOutcome({SandboxStoreOutcome::Kind::Complete}));
  TestClock clock;
  OpenShop();
  game::ShopItemVideoRewardView& offer = VideoOffer();
  // From here on time for the offer passes only through Advance. Frames makes the view refresh but
  // does not move this clock.
  offer.clock = clock.Clock();
  Frames(61);  // the first refresh, about a second after the shop opened
  EXPECT_TRUE(offer.buyButton->interactable()) << "never watched: available";
  EXPECT_EQ(offer.timeValue->text(), "");
  int32_t gems = model->GemsAmount();
  Press("Watch");
  EXPECT_EQ(model->GemsAmount(), gems + 10);
  EXPECT_EQ(SavedGems(), gems + 10);
  EXPECT_FALSE(offer.buyButton->interactable());
  // The whole cool-down of 300 seconds, shown right after the reward without waiting for the next
  // refresh.
  EXPECT_EQ(offer.timeValue->text(), "00:05:00");
  for (const char* shown : {"00:04:59", "00:04:58", "00:04:57"}) {
    clock.Advance(1);
    Frames(60);
    EXPECT_EQ(offer.timeValue->text(), shown);
  }
  // Three seconds have gone by in the loop, so 296 more make 299 and leave one second of the 300.
  clock.Advance(300 - 3 - 1);
  Frames(60);
  EXPECT_EQ(offer.timeValue->text(), "00:00:01");
  clock.Advance(1);
  Frames(60);
  // At exactly 300 seconds the time shown is down to zero but the button is still off; it takes
  // the further half second to enable it.
  EXPECT_FALSE(offer.buyButton->interactable()) << "exactly the cool-down is not past it";
  EXPECT_EQ(offer.timeValue->text(), "00:00:00");
  clock.Advance(0.5);
  Frames(60);
  EXPECT_TRUE(offer.buyButton->interactable());
  EXPECT_EQ(offer.timeValue->text(), "");
}

// A wall clock set back an hour after a reward neither lengthens the cool-down shown nor holds
// the offer past it: the steady clock counts on.
TEST_F(ShopTest, AClockSetBackNeverHoldsTheOfferLongerThanItsCoolDown) {
  StartWith(StoreOutcome({SandboxStoreOutcome::Kind::Complete}));
  TestClock clock;
  OpenShop();
  game::ShopItemVideoRewardView& offer = VideoOffer();
  offer.clock = clock.Clock();
  // Called by hand here and below, which spares the 60 or so frames until the view refreshes by
  // itself.
  offer.RefreshButton();
  Press("Watch");
  clock.Advance(10);
  // Only the wall clock goes back. It now reads 3590 seconds before the reward, while the steady
  // clock reads 10 seconds after it, and 300 - 10 gives the 00:04:50 expected below.
  clock.utcTicks -= int64_t{3600} * game::kTicksPerSecond;
  offer.RefreshButton();
  EXPECT_EQ(offer.timeValue->text(), "00:04:50");
  // Brings the steady clock to 301 seconds since the reward, just past the cool-down, with the
  // wall clock still 3299 seconds before it.
  clock.Advance(291);
  offer.RefreshButton();
  EXPECT_TRUE(offer.buyButton->interactable());
  EXPECT_EQ(offer.timeValue->text(), "");
}

TEST_F(ShopTest, TheVideoFollowsAvailabilityAndAFailureShowsTheAdServicesReason) {
  auto sandbox = StoreOutcome({SandboxStoreOutcome::Kind::Complete});
  sandbox.ads.rewarded = platform::SandboxAdMode::Unavailable;
  StartWith(sandbox);
  OpenShop();
  game::ShopItemVideoRewardView& offer = VideoOffer();
  offer.RefreshButton();
  EXPECT_FALSE(offer.buyButton->interactable()) << "no video to be had";
  // An empty time tells this case from a cool-down, where the button is off as well but the
  // remaining time is shown.
  EXPECT_EQ(offer.timeValue->text(), "");
  TearDown();

  sandbox.ads.rewarded = platform::SandboxAdMode::Fail;
  StartWith(sandbox);
  OpenShop();
  int32_t gems = model->GemsAmount();
  // The offer is fetched anew because the reference above belonged to the first app. Calling the
  // handler directly keeps the result independent of whether the button is enabled.
  VideoOffer().OnbuyButtonClick();
  EXPECT_EQ(model->GemsAmount(), gems);
  ASSERT_TRUE(popups().IsVisible<game::VideoAdFailedView>());
  // Only checks that there is some reason; its wording is left open.
  EXPECT_NE(popups().Get<game::VideoAdFailedView>().reasonText->text(), "");
}

}  // namespace
}  // namespace tw::app
