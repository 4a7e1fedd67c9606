// The game model's operations: stage stack and index, currencies and their events, hero and
// item levels, buying levels, cards and rewarded videos.
#include "game/model/game_model.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/log.hpp"
#include "model_test_support.hpp"

namespace tw::game::model_test {
namespace {

using engine::log::Level;

// Calls the game model's operations directly and checks the resulting state, the events raised and
// the errors logged. The fixture initializes the model over an empty data folder before it
// subscribes, so the counters hold only what a test causes. No definitions are loaded at first;
// tests about prices install level functions through the host. Tests that add gold before a
// purchase reset the currency counter, since adding gold raises the same event as spending it. The
// settings test at the end builds its own host because its setting must be in place before
// initialization.
class GameModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.InitializeModel();
    model.CurrencyChanged.Add([this] { ++currencyEvents; });
    model.HeroChanged.Add([this](int32_t defId) { heroEvents.push_back(defId); });
  }

  TempDataDir dataDir;
  // Declared before the host, so that errors logged while the world is built are caught too.
  engine::log::Capture capture;
  ModelHost host{dataDir};
  // Must follow the host, whose model pointer is dereferenced here.
  GameModel& model = *host.model;
  int currencyEvents = 0;
  std::vector<int32_t> heroEvents;
};

TEST_F(GameModelTest, StartsFromTheNewRecordWithoutASaveFile) {
  EXPECT_EQ(model.CurrentBoardId(), 1);
  EXPECT_EQ(model.CurrentStageId(), 1);
  EXPECT_EQ(model.CurrentStageIndex(), 1);
  EXPECT_EQ(model.SumOfMaxStagesReached(), 0);
  EXPECT_EQ(model.GoldAmount(), 0);
  EXPECT_EQ(model.GemsAmount(), 0);
  EXPECT_EQ(model.PlayerHealth(), 10);
  EXPECT_EQ(model.heros().size(), 0u);
  EXPECT_TRUE(capture.Texts(Level::Error).empty());
}

TEST_F(GameModelTest, PopOnAnEmptyStackReturnsTheCurrentStageAndChangesNothing) {
  // Stage 4 differs from the starting stage 1, so the pop below can't pass by returning a fixed
  // first stage.
  model.SetCurrentStageId(4);
  EXPECT_EQ(model.PopPreviousStageId(), 4);
  EXPECT_EQ(model.CurrentStageId(), 4);
  EXPECT_TRUE(model.previousStageIds().empty());
}

TEST_F(GameModelTest, PreviousStagesPopInReverseOrder) {
  model.PushToPreviousStageIds(1);
  model.PushToPreviousStageIds(2);
  EXPECT_EQ(model.PopPreviousStageId(), 2);
  EXPECT_EQ(model.PopPreviousStageId(), 1);
  // Both pushed stages are gone, so this pop falls back to the current stage.
  EXPECT_EQ(model.PopPreviousStageId(), model.CurrentStageId());
}

TEST_F(GameModelTest, StageIndexNeverGoesBelowOne) {
  EXPECT_EQ(model.CurrentStageIndex(), 1);
  model.DecreaseStageIndex();
  EXPECT_EQ(model.CurrentStageIndex(), 1);
  // Two increases must reach 3. Had the decrease at 1 been stored as 0, they would reach only 2.
  model.IncreaseStageIndex();
  model.IncreaseStageIndex();
  EXPECT_EQ(model.CurrentStageIndex(), 3);
  model.DecreaseStageIndex();
  EXPECT_EQ(model.CurrentStageIndex(), 2);
}

TEST_F(GameModelTest, GoldIsExactBeyondEveryMachineWidthAndMayGoNegative) {
  // Three times 2147483647 is 6442450941. Adding -2147483648 leaves 4294967293, and three more
  // such additions end at -2147483651, so the total neither wraps nor stops at zero.
  for (int i = 0; i < 3; ++i) model.AddGold(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(model.GoldAmount(), mpz_class("6442450941"));
  model.AddGold(std::numeric_limits<int32_t>::min());
  EXPECT_EQ(model.GoldAmount(), mpz_class("4294967293"));
  EXPECT_EQ(currencyEvents, 4);
  for (int i = 0; i < 3; ++i) model.AddGold(std::numeric_limits<int32_t>::min());
  EXPECT_EQ(model.GoldAmount(), mpz_class("-2147483651"));
}

TEST_F(GameModelTest, GemsRaiseTheEventAndStopAtTheEndsOfTheirRange) {
  model.AddGems(5);
  model.AddGems(-7);
  EXPECT_EQ(model.GemsAmount(), -2);
  EXPECT_EQ(currencyEvents, 2);
  // From -2 the first addition gives 2147483645, still in range; the second would overflow and
  // stops at the maximum instead.
  model.AddGems(std::numeric_limits<int32_t>::max());
  model.AddGems(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(model.GemsAmount(), std::numeric_limits<int32_t>::max());
}

TEST_F(GameModelTest, TheEventSeesTheChangeAlreadyMade) {
  mpz_class seen;
  // The handler reads the model from inside the event, so a raise before the gold is stored would
  // leave 0 here.
  model.CurrencyChanged.Add([&] { seen = model.GoldAmount(); });
  model.AddGold(42);
  EXPECT_EQ(seen, 42);
}

TEST_F(GameModelTest, UnrecordedHeroesAreLevelOneAndUnboughtItemsLevelZero) {
  EXPECT_EQ(model.GetHeroLevel(7), 1);
  EXPECT_EQ(model.GetHeroItemLevel(7, 70), 0);
  model.SetHeroLevel(7, 3);
  // The hero now has a record but no item 70, a different path to zero than the unknown hero
  // above. The reads raise no event; only SetHeroLevel does.
  EXPECT_EQ(model.GetHeroItemLevel(7, 70), 0);
  EXPECT_EQ(heroEvents, (std::vector<int32_t>{7}));
}

TEST_F(GameModelTest, SetHeroItemLevelOnANewHeroCreatesItAtLevelOneAndRaisesTwice) {
  std::vector<int32_t> levelsSeen;
  model.HeroChanged.Add(
      [&](int32_t defId) { levelsSeen.push_back(model.GetHeroItemLevel(defId, 70)); });
  model.SetHeroItemLevel(7, 70, 4);
  EXPECT_EQ(heroEvents, (std::vector<int32_t>{7, 7}));
  // The first event comes when the hero is created, before the item is stored, so a listener reads
  // item level 0; the second comes once level 4 is in place. Listeners must cope with that state
  // in between.
  EXPECT_EQ(levelsSeen, (std::vector<int32_t>{0, 4}));
  EXPECT_EQ(model.GetHeroLevel(7), 1);
  EXPECT_EQ(model.GetHeroItemLevel(7, 70), 4);
}

TEST_F(GameModelTest, ItemsKeepTheOrderTheyWereFirstSet) {
  model.SetHeroItemLevel(7, 71, 1);
  model.SetHeroItemLevel(7, 70, 1);
  // Setting item 71 again updates its entry in place: it stays first and the count stays 2.
  model.SetHeroItemLevel(7, 71, 5);
  const HeroSaveData* hero = model.heros().Find(7);
  ASSERT_NE(hero, nullptr);
  ASSERT_EQ(hero->items.size(), 2u);
  EXPECT_EQ(hero->items[0]->defId, 71);
  EXPECT_EQ(hero->items[0]->level, 5);
  EXPECT_EQ(hero->items[1]->defId, 70);
}

TEST_F(GameModelTest, HeroesKeepTheOrderTheyWereFirstRecorded) {
  model.SetHeroLevel(9, 2);
  model.SetHeroLevel(3, 2);
  model.SetHeroLevel(9, 4);
  std::vector<int32_t> order;
  for (const auto& [defId, hero] : model.heros()) order.push_back(defId);
  // Hero 9 comes before 3, so iteration follows first insertion and not the id, and the second
  // change to 9 doesn't move it.
  EXPECT_EQ(order, (std::vector<int32_t>{9, 3}));
}

TEST_F(GameModelTest, UpgradeCostFollowsTheLevelFunction) {
  host.SetExampleUpgradeCost();
  // Hero 7 has no record and counts as level 1, so three levels cost 15 + 50 + 105 = 170. Once it
  // is at level 2, a single level costs 50.
  EXPECT_EQ(model.GetHeroUpgradeCost(7, 3), 170);
  EXPECT_EQ(model.GetHeroUpgradeCost(7, 1), 15);
  model.SetHeroLevel(7, 2);
  EXPECT_EQ(model.GetHeroUpgradeCost(7, 1), 50);
}

TEST_F(GameModelTest, UpgradeCostOfNoLevelsIsZero) {
  host.SetExampleUpgradeCost();
  // The smallest int32 has no positive counterpart, so negating or decrementing the count before
  // testing it would overflow.
  for (int32_t count : {0, -1, std::numeric_limits<int32_t>::min()})
    EXPECT_EQ(model.GetHeroUpgradeCost(7, count), 0) << count;
}

TEST_F(GameModelTest, TheFirstUpgradeCostFunctionOfTheListPrices) {
  host.SetLevelFunctions({MakeLevelFunction("damage", 100, 1, 0, 0),
                          MakeLevelFunction("hero_upgrade_cost", 0, 1, 0, 7),
                          MakeLevelFunction("hero_upgrade_cost", 0, 1, 0, 9)});
  // Two levels at a flat 7 make 14. Pricing by the damage entry would give 100 + 200 = 300, and by
  // the second cost entry 18.
  EXPECT_EQ(model.GetHeroUpgradeCost(7, 2), 14);
}

TEST_F(GameModelTest, GoldExactlyTheCostBuysAndLeavesZero) {
  host.SetExampleUpgradeCost();
  model.AddGold(15);
  // Clears the event raised by AddGold, so the count below belongs to the purchase alone.
  currencyEvents = 0;
  EXPECT_TRUE(model.CanUpdateHero(7, 1));
  model.UpdateHeroLevel(7, 1);
  EXPECT_EQ(model.GoldAmount(), 0);
  EXPECT_EQ(model.GetHeroLevel(7), 2);
  EXPECT_EQ(currencyEvents, 1);
  EXPECT_EQ(heroEvents, (std::vector<int32_t>{7}));
}

TEST_F(GameModelTest, OneGoldShortChangesNothingAndRaisesNoEvent) {
  host.SetExampleUpgradeCost();
  model.AddGold(14);
  currencyEvents = 0;
  EXPECT_FALSE(model.CanUpdateHero(7, 1));
  model.UpdateHeroLevel(7, 1);
  EXPECT_EQ(model.GoldAmount(), 14);
  EXPECT_EQ(model.GetHeroLevel(7), 1);
  EXPECT_EQ(currencyEvents, 0);
  EXPECT_TRUE(heroEvents.empty());
}

TEST_F(GameModelTest, TenLevelsChargeTheSumOfTenSingleCostsInOneSpend) {
  host.SetExampleUpgradeCost();
  // Hero 8 is stepped through levels 1 to 10 to add up single prices, which leaves hero 7 at level
  // 1 for the purchase. The sum is 4125, so 995875 gold remains.
  int32_t singles = 0;
  for (int32_t level = 1; level <= 10; ++level) {
    model.SetHeroLevel(8, level);
    singles += model.GetHeroUpgradeCost(8, 1);
  }
  model.AddGold(1000000);
  currencyEvents = 0;
  // The loop raised a hero event for each level it set on hero 8.
  heroEvents.clear();
  model.UpdateHeroLevel(7, 10);
  EXPECT_EQ(model.GoldAmount(), 1000000 - singles);
  EXPECT_EQ(model.GetHeroLevel(7), 11);
  EXPECT_EQ(currencyEvents, 1);
  EXPECT_EQ(heroEvents, (std::vector<int32_t>{7}));
}

TEST_F(GameModelTest, TheExactCostIsWhatAPurchaseCharges) {
  // Beyond 32 bits for ten levels, where the saturated price says less.
  host.SetLevelFunctions({MakeLevelFunction("hero_upgrade_cost", 0, 1, 0, 2147483520.0f)});
  // Ten levels at 2147483520 each, without the cap at the int32 maximum that GetHeroUpgradeCost
  // applies.
  EXPECT_EQ(model.GetExactHeroUpgradeCost(7, 10), mpz_class("21474835200"));
  EXPECT_EQ(model.GetExactHeroUpgradeCost(7, 1), mpz_class(2147483520));
  EXPECT_EQ(model.GetExactHeroUpgradeCost(7, 0), mpz_class(0));
  for (int i = 0; i < 11; ++i) model.AddGold(std::numeric_limits<int32_t>::max());
  const mpz_class before = model.GoldAmount();
  // Read before the purchase, because the price is counted from the hero's current level, which
  // the purchase raises.
  const mpz_class shown = *model.GetExactHeroUpgradeCost(7, 10);
  model.UpdateHeroLevel(7, 10);
  EXPECT_EQ(before - model.GoldAmount(), shown);
}

TEST_F(GameModelTest, WithoutAPriceFunctionThereIsNoExactCost) {
  // An empty result means that no price is known, which differs from the cost of 0 for zero
  // levels.
  EXPECT_FALSE(model.GetExactHeroUpgradeCost(7, 1).has_value());
}

TEST_F(GameModelTest, PricesBeyond32BitsSaturateButPurchasesChargeTheWholeSum) {
  // One level costs just under 2^31, so ten cost 21474835200.
  host.SetLevelFunctions({MakeLevelFunction("hero_upgrade_cost", 0, 1, 0, 2147483520.0f)});
  EXPECT_EQ(model.GetHeroUpgradeCost(7, 1), 2147483520);
  EXPECT_EQ(model.GetHeroUpgradeCost(7, 10), std::numeric_limits<int32_t>::max());
  model.AddGold(std::numeric_limits<int32_t>::max());
  // The gold equals the saturated price of ten levels, so comparing with that price would allow
  // the purchase. The refusal shows that the exact sum decides.
  EXPECT_FALSE(model.CanUpdateHero(7, 10));
  EXPECT_TRUE(model.CanUpdateHero(7, 1));
  for (int i = 0; i < 9; ++i) model.AddGold(std::numeric_limits<int32_t>::max());
  // Ten additions of 2147483647 make 21474836470; taking off 1270 leaves exactly the price of ten
  // levels.
  model.AddGold(-1270);  // ten times (INT32_MAX - 2147483520)
  EXPECT_EQ(model.GoldAmount(), mpz_class("21474835200"));
  EXPECT_TRUE(model.CanUpdateHero(7, 10));
  model.UpdateHeroLevel(7, 10);
  EXPECT_EQ(model.GoldAmount(), 0);
  EXPECT_EQ(model.GetHeroLevel(7), 11);
}

TEST_F(GameModelTest, ACountOfZeroOrLessBuysNothing) {
  host.SetExampleUpgradeCost();
  model.AddGold(100);
  currencyEvents = 0;
  model.UpdateHeroLevel(7, 0);
  // A negative count must neither lower the level nor pay gold back.
  model.UpdateHeroLevel(7, -3);
  EXPECT_EQ(model.GetHeroLevel(7), 1);
  EXPECT_EQ(model.GoldAmount(), 100);
  EXPECT_EQ(currencyEvents, 0);
  EXPECT_TRUE(heroEvents.empty());
}

TEST_F(GameModelTest, WithoutAnUpgradeCostFunctionNothingCanBeBought) {
  host.SetLevelFunctions({MakeLevelFunction("damage", 1, 1, 1, 1)});
  model.AddGold(1000000);
  // The int32 maximum stands for a price that can't be worked out.
  EXPECT_EQ(model.GetHeroUpgradeCost(7, 1), std::numeric_limits<int32_t>::max());
  EXPECT_FALSE(model.CanUpdateHero(7, 1));
  model.UpdateHeroLevel(7, 1);
  EXPECT_EQ(model.GetHeroLevel(7), 1);
  EXPECT_EQ(model.GoldAmount(), 1000000);
  // Three calls above need the missing function, yet the error is logged once.
  EXPECT_EQ(
      capture.Count(Level::Error, "Data error: no level function with stat \"hero_upgrade_cost\""),
      1);
}

TEST_F(GameModelTest, WithoutDefinitionsNothingCanBeBought) {
  model.AddGold(1000000);
  // Here no definitions were ever installed, while the test above has a list without the right
  // entry; both refuse the purchase and log the error.
  EXPECT_FALSE(model.CanUpdateHero(7, 1));
  EXPECT_EQ(capture.Count(Level::Error, "hero_upgrade_cost"), 1);
}

TEST_F(GameModelTest, TheModelAnswersAsThePlayerProgressOfRecords) {
  auto* progress = host.model->app()->GetExtension<IPlayerProgress>();
  // The cast gives the model's address as the interface, so the two pointers compare as the same
  // type.
  ASSERT_EQ(progress, static_cast<IPlayerProgress*>(&model));
  model.IncreaseStageIndex();
  model.SetHeroItemLevel(7, 70, 2);
  EXPECT_EQ(progress->CurrentStageIndex(), 2);
  EXPECT_EQ(progress->GetHeroItemLevel(7, 70), 2);
}

// Fills only the two fields these tests depend on: the id, by which a placed card replaces an
// earlier one, and the effect type, by which cards are looked up.
std::shared_ptr<CardData> Card(int32_t defId, std::string effectType) {
  auto card = std::make_shared<CardData>();
  card->def_id = defId;
  card->effect_1_type = std::move(effectType);
  return card;
}

TEST_F(GameModelTest, CardsAreFoundByEffectTypeInPlacementOrder) {
  auto wall = Card(5, "plan_objects");
  auto slow = Card(2, "enemies");
  auto exit = Card(3, "plan_objects");
  model.CardPlaced(wall);
  model.CardPlaced(slow);
  model.CardPlaced(exit);
  EXPECT_EQ(model.GetCardsByEffectType1("plan_objects"),
            (std::vector<std::shared_ptr<CardData>>{wall, exit}));
  // The effect type is matched with regard to case.
  EXPECT_TRUE(model.GetCardsByEffectType1("Plan_objects").empty());
  auto replacement = Card(5, "cards");
  // Shares id 5 with the first card and so takes its place: the count stays 3, and the new effect
  // type finds it.
  model.CardPlaced(replacement);
  EXPECT_EQ(model.cards().size(), 3u);
  EXPECT_EQ(model.GetCardsByEffectType1("cards"),
            (std::vector<std::shared_ptr<CardData>>{replacement}));
  // A null card is ignored.
  model.CardPlaced(nullptr);
  EXPECT_EQ(model.cards().size(), 3u);
}

TEST_F(GameModelTest, ARewardedVideoNeverWatchedReportsZero) {
  EXPECT_EQ(model.GetAdPlayed(4), 0);
  // Too large for 32 bits, so a narrowed time would come back changed.
  const int64_t ticks = 638400000000000000;
  model.AdPlayedAt(4, ticks);
  // The later call for the same id replaces the stored time, while id 5 stays at 0.
  model.AdPlayedAt(4, ticks + 10);
  EXPECT_EQ(model.GetAdPlayed(4), ticks + 10);
  EXPECT_EQ(model.GetAdPlayed(5), 0);
}

TEST(GameModelSettingsTest, StartingHealthIsClampedToItsRange) {
  TempDataDir dataDir;
  engine::log::Capture capture;
  ModelHost host{dataDir};
  // Set before InitializeModel, which turns 250 into 100 and logs a warning with the rejected
  // value.
  host.model->startingPlayerHealth = 250;
  host.InitializeModel();
  EXPECT_EQ(host.model->PlayerHealth(), 100);
  EXPECT_EQ(host.model->StartingHealth(), 100);
  EXPECT_EQ(capture.Count(Level::Warning, "Starting player health 250 is outside 0..100"), 1);
}

}  // namespace
}  // namespace tw::game::model_test
