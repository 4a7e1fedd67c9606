// The hero controls: buttons interactable exactly while the gold buys their levels, following
// every change of gold; purchases through the model, prices shown as what is charged, and the
// gold listener kept once from Initialize to the close.
#include "game/ui/hero_controls/hero_controls_view.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/world.hpp"
#include "game/model/model_test_support.hpp"
#include "game/ui/ui_utils.hpp"

namespace tw::game {
namespace {

// The hero that most tests buy levels for. It starts at level 1, so one purchase brings it to 2
// and a purchase of ten brings it to 11.
constexpr int32_t kHero = 7;

class HeroControlsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.SetExampleUpgradeCost();  // 15 for the first level, 4125 for the first ten
    host.InitializeModel();
    engine::World::BuildScope scope(host.world);
    engine::Object& root = host.world.CreateObject("HeroControls");
    // The root stays inactive while the parts are added and wired, so whatever the view does on
    // activation finds its references set.
    root.SetActive(false);
    auto& by1 = root.CreateChild("By1").AddComponent<engine::ui::Button>();
    auto& by10 = root.CreateChild("By10").AddComponent<engine::ui::Button>();
    auto& close = root.CreateChild("Close").AddComponent<engine::ui::Button>();
    view = &root.AddComponent<HeroControlsView>();
    view->levelUpBy1 = &by1;
    view->levelUpBy10 = &by10;
    view->closeButton = &close;
    view->CloseButtons.emplace_back(&close);
    view->level = &root.CreateChild("Level").AddComponent<engine::ui::Label>();
    view->levelUpBy1Cost = &root.CreateChild("Cost1").AddComponent<engine::ui::Label>();
    view->levelUpBy10Cost = &root.CreateChild("Cost10").AddComponent<engine::ui::Label>();
    root.SetActive(true);
  }

  GameModel& model() { return *host.model; }
  bool By1() { return view->levelUpBy1->interactable(); }
  bool By10() { return view->levelUpBy10->interactable(); }
  // Tests compare this count with one taken before Initialize, so other listeners on the model do
  // not matter.
  size_t Listeners() { return model().CurrencyChanged.HandlerCount(); }

  model_test::TempDataDir dataDir;
  // Declared after dataDir because it is built from it; members are destroyed in reverse order, so
  // the folder outlives the host.
  model_test::ModelHost host{dataDir};
  engine::log::Capture capture;
  HeroControlsView* view = nullptr;
};

TEST_F(HeroControlsViewTest, InteractabilityFollowsTheGoldWithoutReopening) {
  struct Step {
    int32_t addGold;
    bool by1, by10;
  };
  view->Initialize(kHero, {0, 0});
  EXPECT_FALSE(By1());
  EXPECT_FALSE(By10());
  // The gold runs 0, 15, 4125, 4124, 14. Each price is met exactly once and then missed by one,
  // which pins the comparison as "at least the price" for both buttons.
  for (Step step : {Step{15, true, false}, Step{4110, true, true}, Step{-1, true, false},
                    Step{-4110, false, false}}) {
    model().AddGold(step.addGold);
    EXPECT_EQ(By1(), step.by1) << "gold " << model().GoldAmount().get_str();
    EXPECT_EQ(By10(), step.by10) << "gold " << model().GoldAmount().get_str();
  }
}

TEST_F(HeroControlsViewTest, InitializingAgainSubscribesOnceAndShowsTheNewHero) {
  const size_t before = Listeners();
  view->Initialize(kHero, {0, 0});
  view->Initialize(kHero, {0, 0});
  // Level 5 differs from kHero's level 1, so the label shows which hero the view follows.
  model().SetHeroLevel(8, 5);
  view->Initialize(8, {10, 10});
  EXPECT_EQ(Listeners(), before + 1);
  EXPECT_EQ(view->heroDefId, 8);
  EXPECT_EQ(view->level->text(), "5");
}

TEST_F(HeroControlsViewTest, LevelUpByOneBuysOneLevelAndShowsIt) {
  view->Initialize(kHero, {0, 0});
  model().AddGold(100);
  view->levelUpBy1->Click();
  // 100 gold less the 15 of the first level.
  EXPECT_EQ(model().GoldAmount(), 85);
  EXPECT_EQ(model().GetHeroLevel(kHero), 2);
  EXPECT_EQ(view->level->text(), "2");
  EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "Update hero level by 1"));
  EXPECT_EQ(view->levelUpBy1Cost->text(), "+1  50");  // the price of the next level
}

TEST_F(HeroControlsViewTest, LevelUpByTenBuysTenLevels) {
  view->Initialize(kHero, {0, 0});
  model().AddGold(5000);
  // Read before the purchase, because buying moves the labels on to the next price.
  EXPECT_EQ(view->levelUpBy10Cost->text(), "+10  4125");
  view->OnlevelUpBy10Click();
  EXPECT_EQ(model().GoldAmount(), 5000 - 4125);
  EXPECT_EQ(model().GetHeroLevel(kHero), 11);
  EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "Update hero level by 10"));
}

TEST_F(HeroControlsViewTest, AnUnaffordablePurchaseChangesNothing) {
  view->Initialize(kHero, {0, 0});
  model().AddGold(14);
  // The handlers are called directly, so a disabled button is not what stops the purchase. 14 gold
  // is one short of the cheapest price.
  view->OnlevelUpBy1Click();
  view->OnlevelUpBy10Click();
  EXPECT_EQ(model().GoldAmount(), 14);
  EXPECT_EQ(model().GetHeroLevel(kHero), 1);
  EXPECT_EQ(view->level->text(), "1");
}

// At level 15,000 a single level's step is priced at the 32-bit ceiling, and ten of them sum
// far beyond it: the saturated price of ten would show a tenth of what a purchase takes, so the
// buttons show the exact charge.
TEST_F(HeroControlsViewTest, AtAHighLevelTheShownPriceIsTheChargedAmount) {
  model().SetHeroLevel(kHero, 15000);
  // AddGold takes 32-bit amounts, so the gold is built up in twelve ceilings. Ten go on the first
  // purchase and one on the second, which leaves one spare.
  for (int i = 0; i < 12; ++i) model().AddGold(std::numeric_limits<int32_t>::max());
  view->Initialize(kHero, {0, 0});
  struct Purchase {
    int32_t levels;
    engine::ui::Label* price;
  };
  // Ten levels are bought first, from 15000 to 15010, then one more, which ends at 15011. The
  // label pointers stay the same, but their texts change after each purchase.
  for (Purchase purchase :
       {Purchase{10, view->levelUpBy10Cost.get()}, Purchase{1, view->levelUpBy1Cost.get()}}) {
    const std::string shown = purchase.price->text();
    // The text the label would have if it used the 32-bit price. For one level it equals the real
    // charge, so only the purchase of ten is expected to differ from it.
    const std::string saturated = HeroControlsView::PriceText(
        purchase.levels, std::to_string(model().GetHeroUpgradeCost(kHero, purchase.levels)));
    const mpz_class before = model().GoldAmount();
    // Were the purchase refused, nothing would be charged and the comparison below would say
    // nothing about prices.
    ASSERT_TRUE(model().CanUpdateHero(kHero, purchase.levels));
    if (purchase.levels == 10)
      view->OnlevelUpBy10Click();
    else
      view->OnlevelUpBy1Click();
    const mpz_class charged = before - model().GoldAmount();
    EXPECT_EQ(shown, HeroControlsView::PriceText(purchase.levels, charged.get_str()));
    if (purchase.levels == 10) {
      EXPECT_NE(shown, saturated);
      // The product, 21474836470, does not fit 32 bits, so it is computed as an mpz_class.
      EXPECT_EQ(charged, mpz_class(std::numeric_limits<int32_t>::max()) * 10);
    }
  }
  EXPECT_EQ(model().GetHeroLevel(kHero), 15011);
}

TEST_F(HeroControlsViewTest, WithoutAPriceFunctionTheButtonsShowNoPriceAndStayOff) {
  host.SetLevelFunctions({});
  // 1000 gold would buy the first level at its usual 15, so the button is off for want of a price
  // and not of gold.
  model().AddGold(1000);
  view->Initialize(kHero, {0, 0});
  EXPECT_FALSE(By1());
  EXPECT_EQ(view->levelUpBy1Cost->text(), "+1");
}

TEST_F(HeroControlsViewTest, TheCloseButtonStopsTheGoldListener) {
  const size_t before = Listeners();
  view->Initialize(kHero, {0, 0});
  view->closeButton->Click();
  EXPECT_EQ(Listeners(), before);
  model().AddGold(100);  // no longer followed
  // 100 gold covers the first level's 15, so a listener still attached would have switched the
  // button on.
  EXPECT_FALSE(By1());
}

TEST_F(HeroControlsViewTest, AViewThatGoesLeavesNoListenerBehind) {
  const size_t before = Listeners();
  view->Initialize(kHero, {0, 0});
  host.world.Destroy(view->object());
  host.world.Step();
  EXPECT_EQ(Listeners(), before);
  // Raises the event once more with the view gone; a handler left behind would run on a destroyed
  // object.
  model().AddGold(100);
}

TEST(HeroControlsPriceTextTest, ShortensThePrice) {
  // 1234 stays in full, 12345 becomes thousands with three decimals, and 2250075000 is cut to
  // 2.250B. An empty price leaves only the level count, without the two spaces.
  EXPECT_EQ(HeroControlsView::PriceText(1, "1234"), "+1  1234");
  EXPECT_EQ(HeroControlsView::PriceText(10, "12345"), "+10  12.345K");
  EXPECT_EQ(HeroControlsView::PriceText(10, "2250075000"), "+10  2.250B");
  EXPECT_EQ(HeroControlsView::PriceText(1, ""), "+1");
}

TEST(HeroControlsStatsTextTest, ShowsTheDamageWithTwoDecimalsAndTheRate) {
  // The damage is rounded, 12.3456 to 12.35, while the rate drops trailing zeros. A rate of
  // exactly 1 takes the singular "attack"; 0.25 keeps the plural.
  EXPECT_EQ(HeroControlsView::StatsText(12.3456f, 1.5f), "Damage 12.35\n1.5 attacks a second");
  EXPECT_EQ(HeroControlsView::StatsText(6, 1), "Damage 6.00\n1 attack a second");
  EXPECT_EQ(HeroControlsView::StatsText(0, 0.25f), "Damage 0.00\n0.25 attacks a second");
}

}  // namespace
}  // namespace tw::game
