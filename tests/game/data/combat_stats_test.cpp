// Level functions and the combat numbers derived from them: hero damage, attack rate, critical
// hits, enemy hit points and gold drops.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "definitions_fixture.hpp"
#include "engine/log.hpp"

namespace tw::game::testing {
namespace {

using engine::log::Level;
// These bounds are the values that hit points and gold stop at in
// ResultsBeyondTheIntRangeSaturate.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The parameter x is Json rather than a string so that a test can pass null. The records share
// def_id 1, so tests that install several of them rely on the lookup going by stat and table
// order.
Json Function(std::string stat, Json x, float a, float b, float c, float d) {
  return Record<LevelFunctionDefinition>({{"def_id", 1}, {"stat", stat}, {"x", x}, {"a", a}, {"b", b}, {"c", c}, {"d", d}});
}
// The worked example: 2·x^1.5 + 3·x + 1, which is 29 at x = 4.
Json Example(std::string stat, std::string x) { return Function(stat, x, 2, 1.5f, 3, 1); }
// f(x) = x, to read the progress value a function is evaluated at.
Json Identity(std::string stat, Json x) { return Function(stat, x, 0, 1, 1, 0); }

// A def_id or name already in the values wins over the default. The default name is the same as
// the default hero_name in Item, and that match is what gives the hero its items.
Json Hero(Json values) {
  values["def_id"] = values.value("def_id", 1);
  values["name"] = values.value("name", "Aria");
  return Record<HeroDefinition>(values);
}
// The def_id and slot arguments overwrite whatever the values hold, while hero_name is filled in
// if absent. A test passes another hero_name to make an item that belongs to somebody else.
Json Item(int defId, int slot, Json values) {
  values["def_id"] = defId;
  values["item_slot"] = slot;
  values["hero_name"] = values.value("hero_name", "Aria");
  return Record<HeroItemDefinition>(values);
}

// The tests change progress and tables directly and then ask the records for derived numbers.
// Records are looked up through the manager at the time of the call, so an Install in the middle
// of a test is seen by the next lookup.
class CombatStatsTest : public DefinitionsTest {
 protected:
  // Passing false leaves the records without player progress, which WithoutGameModelTest relies
  // on.
  explicit CombatStatsTest(bool withProgress = true) : DefinitionsTest(withProgress) {}
  std::shared_ptr<HeroDefinition> HeroOne() { return manager->GetDefinition<HeroDefinition>(1); }
  std::shared_ptr<EnemyDefinition> Enemy(int id = 1) { return manager->GetDefinition<EnemyDefinition>(id); }
  // Installs one enemy with def_id 1 and one level function. The function is taken by value and
  // moved into the table, so a caller looping over cases keeps its own copy and can still print it
  // when a check fails.
  void InstallEnemy(float hpBase, Json function, int goldDropBase = 0) {
    Install({{"Enemies", {Record<EnemyDefinition>({{"def_id", 1}, {"hp_base", hpBase}, {"gold_drop_base", goldDropBase}})}},
             {"Level_functions", {std::move(function)}}});
  }
};

// At x = 4 the power term is 2 × 8 = 16 and the linear term 3 × 4 = 12, which with the constant 1
// makes 29. The first argument of Evaluate multiplies the whole sum, so a base of 10 gives 290.
TEST(LevelFunction, WorkedExample) {
  LevelFunctionDefinition function;
  function.a = 2;
  function.b = 1.5f;
  function.c = 3;
  function.d = 1;
  EXPECT_EQ(function.Evaluate(1.0f, 4), 29.0f);
  EXPECT_EQ(function.Evaluate(10.0f, 4), 290.0f);
}

// Repeats the evaluation with a float variable per step: c·x first, then a·x^b added, then d, and
// the base multiplied in last. The coefficients have no exact binary form, so using double in
// between or adding in another order can change the last bit, and EXPECT_EQ would notice it.
TEST(LevelFunction, EachStepIsRoundedToFloat) {
  LevelFunctionDefinition function;
  function.a = 0.1f;
  function.b = 1.8f;
  function.c = 0.2f;
  function.d = 0.7f;
  for (int32_t x : {1, 7, 30, 1000}) {
    const float xf = static_cast<float>(x);
    const float t1 = 0.2f * xf;
    const float p = powf(xf, 1.8f);
    const float t2 = t1 + 0.1f * p;
    const float t3 = t2 + 0.7f;
    EXPECT_EQ(function.Evaluate(3.5f, x), 3.5f * t3) << x;
  }
}

// Level 4 gives 10 × 29 = 290. At level 1 the example function is 2 + 3 + 1 = 6, hence 60.
TEST_F(CombatStatsTest, HeroDamageIsTheDamageFunctionAtTheHeroLevel) {
  Install({{"Heroes", {Hero({{"damage_base", 10}})}}, {"Level_functions", {Example("damage", "hero_level")}}});
  progress->heroLevels[1] = 4;
  EXPECT_EQ(HeroOne()->DamageByHeroLevel(), 290.0f);
  progress->heroLevels[1] = 1;  // values follow progress, nothing is cached
  EXPECT_EQ(HeroOne()->DamageByHeroLevel(), 60.0f);
}

// With a and c at 0 a function is just its d, so the result 5 or 9 tells which record was used.
// The enemy_HP function in front shows that the lookup goes by stat and not simply to the head of
// the table.
TEST_F(CombatStatsTest, TheFirstFunctionOfAStatIsUsed) {
  Install({{"Heroes", {Hero({{"damage_base", 1}})}},
           {"Level_functions", {Identity("enemy_HP", "stage"), Function("damage", "stage", 0, 1, 0, 5),
                                Function("damage", "stage", 0, 1, 0, 9)}}});
  EXPECT_EQ(HeroOne()->DamageByHeroLevel(), 5.0f);
}

TEST_F(CombatStatsTest, EnemyHitPointsAreRoundedUp) {
  struct Case {
    float hpBase;
    Json function;
    int32_t expected;
  };
  // Rounding goes toward positive infinity, not away from zero: 10.2 becomes 11, but -3.5 becomes
  // -3. A product that is already whole, such as 10, must not be pushed up by one.
  const Case cases[] = {
      {10, Example("enemy_HP", "stage"), 290},
      {1, Function("enemy_HP", "stage", 0, 1, 0, 10.2f), 11},
      {1, Function("enemy_HP", "stage", 0, 1, 0, 10.0f), 10},
      {1, Function("enemy_HP", "stage", 0, 1, 0, -3.5f), -3},
  };
  progress->stageIndex = 4;
  for (const Case& c : cases) {
    InstallEnemy(c.hpBase, c.function);
    EXPECT_EQ(Enemy()->HP(), c.expected) << c.function.dump();
  }
}

TEST_F(CombatStatsTest, GoldDropScalesWithStageAndEarlierRuns) {
  struct Case {
    int32_t base, stage, sum, expected;
  };
  // The expected drop is base × stage × (1 + sum / 100), rounded up, so a sum of 50 adds half
  // again. A base of 0 stays 0 whatever the bonus. The enemy_HP function has no influence on these
  // numbers.
  const Case cases[] = {
      {3, 4, 50, 18},  // ceil(1.5 × 12)
      {3, 4, 0, 12},   // no earlier runs: base × stage
      {7, 1, 0, 7},
      {5, 3, 1, 16},   // ceil(1.01 × 15) = ceil(15.15)
      {0, 9, 100, 0},
  };
  for (const Case& c : cases) {
    InstallEnemy(1, Example("enemy_HP", "stage"), c.base);
    progress->stageIndex = c.stage;
    progress->sumOfMaxStages = c.sum;
    EXPECT_EQ(Enemy()->GoldDrop(), c.expected) << c.base << " " << c.stage << " " << c.sum;
  }
}

TEST_F(CombatStatsTest, ProgressValueOfTheFunctionsX) {
  struct Case {
    Json x;
    int32_t expected;
  };
  // Stage 6 and hero level 9 differ from each other and from 1, so a result shows which value was
  // read, or that the fallback was taken.
  progress->stageIndex = 6;
  progress->heroLevels[1] = 9;
  // Names are matched exactly, including case: "Stage" falls back to 1 just as null, the empty
  // string and the unknown "level" do. "item_level" also evaluates at 1 here.
  const Case cases[] = {
      {"stage", 6}, {"hero_level", 9}, {"item_level", 1}, {Json(), 1}, {"", 1}, {"level", 1}, {"Stage", 1},
  };
  for (const Case& c : cases) {
    Install({{"Heroes", {Hero({{"damage_base", 1}})}},
             {"Enemies", {Record<EnemyDefinition>({{"def_id", 1}, {"hp_base", 1}})}},
             {"Level_functions", {Identity("damage", c.x), Identity("enemy_HP", c.x)}}});
    EXPECT_EQ(HeroOne()->DamageByHeroLevel(), static_cast<float>(c.expected)) << c.x.dump();
    // An enemy's "hero_level" is the level of the hero sharing its def_id.
    EXPECT_EQ(Enemy()->HP(), c.expected) << c.x.dump();
  }
}

class WithoutGameModelTest : public CombatStatsTest {
 protected:
  WithoutGameModelTest() : CombatStatsTest(false) {}
};

// The identity functions expose the defaults: hero level 1 gives damage 1 and stage 1 gives 1 hit
// point. An item level of 0 cancels the increase, 2 + 5 × 0 = 2, and gold is 4 × 1 with no bonus
// for earlier runs.
TEST_F(WithoutGameModelTest, StageAndLevelsAreOneAndItemLevelsZero) {
  Install({{"Heroes", {Hero({{"damage_base", 1}, {"attacks_per_second", 2}})}},
           {"Hero_items", {Item(3, 1, {{"attacks_per_second_incr", 5}})}},
           {"Enemies", {Record<EnemyDefinition>({{"def_id", 1}, {"hp_base", 1}, {"gold_drop_base", 4}})}},
           {"Level_functions", {Identity("damage", "hero_level"), Identity("enemy_HP", "stage")}}});
  ASSERT_EQ(HeroOne()->playerProgress(), nullptr);
  EXPECT_EQ(HeroOne()->DamageByHeroLevel(), 1.0f);
  EXPECT_EQ(HeroOne()->AttacksPerSecondWithHeroItem(), 2.0f);
  EXPECT_EQ(Enemy()->HP(), 1);
  EXPECT_EQ(Enemy()->GoldDrop(), 4);
}

// The damage function is the constant 1, so expected damage is a plain sum of base and item
// increases. The slot 2 item and the item of another hero carry very large increases, so either of
// them leaking into the result would be obvious.
class HeroItemsTest : public CombatStatsTest {
 protected:
  void SetUp() override {
    Install({{"Heroes", {Hero({{"damage_base", 10},
                               {"attacks_per_second", 1.5f},
                               {"critical_chance", 0.25f},
                               {"critical_damage", 2}})}},
             {"Hero_items", {Item(7, 1, {{"damage_base_incr", 3},
                                         {"attacks_per_second_incr", 0.25f},
                                         {"critical_chance_incr", 0.125f},
                                         {"critical_damage_incr", 0.5f}}),
                             Item(8, 2, {{"damage_base_incr", 100},
                                         {"attacks_per_second_incr", 100},
                                         {"critical_chance_incr", 0.5f},
                                         {"critical_damage_incr", 100}}),
                             Item(9, 1, {{"hero_name", "Someone else"}, {"damage_base_incr", 1000}})}},
             {"Level_functions", {Function("damage", "hero_level", 0, 1, 0, 1)}}});  // damage_base × 1
  }
};

// No item level has been set, so the increases count zero times. The critical threshold is then 1
// − 0.25 = 0.75: a chance of 0 gives the plain 10, and a chance of 1 gives 10 × 2 = 20.
TEST_F(HeroItemsTest, WithoutItemLevelsTheHeroHasItsBaseNumbers) {
  EXPECT_EQ(HeroOne()->AttacksPerSecondWithHeroItem(), 1.5f);
  EXPECT_EQ(HeroOne()->CalculateCritDamage(0.0f), 10.0f);
  EXPECT_EQ(HeroOne()->CalculateCritDamage(1.0f), 20.0f);
}

TEST_F(HeroItemsTest, TheSlotOneItemAddsItsIncreasesTimesItsLevel) {
  // The key is the hero's def_id followed by the item's def_id.
  progress->itemLevels[{1, 7}] = 2;
  EXPECT_EQ(HeroOne()->AttacksPerSecondWithHeroItem(), 2.0f);       // 1.5 + 0.25 × 2
  EXPECT_EQ(HeroOne()->CalculateCritDamage(0.0f), 16.0f);           // 10 + 3 × 2
  // threshold 1 − (0.25 + 0.25) = 0.5; multiplier 2 + 0.5 × 2 = 3
  EXPECT_EQ(HeroOne()->CalculateCritDamage(0.5f), 16.0f);
  // Just above the threshold the multiplier applies to the damage with the item included, 16 × 3 =
  // 48, and not to the base of 10.
  EXPECT_EQ(HeroOne()->CalculateCritDamage(0.5001f), 48.0f);
}

// The numbers are read before and after the item gets a level, with one chance on either side of
// the 0.75 threshold. Were slot 2 counted, its 0.5 per level would make even 0.6 critical. The
// count of two items shows that it is still listed for the hero.
TEST_F(HeroItemsTest, ASlotTwoItemChangesNothingInBattle) {
  const float aps = HeroOne()->AttacksPerSecondWithHeroItem();
  const float plain = HeroOne()->CalculateCritDamage(0.6f);
  const float critical = HeroOne()->CalculateCritDamage(0.9f);
  progress->itemLevels[{1, 8}] = 5;
  EXPECT_EQ(HeroOne()->AttacksPerSecondWithHeroItem(), aps);
  EXPECT_EQ(HeroOne()->CalculateCritDamage(0.6f), plain);
  EXPECT_EQ(HeroOne()->CalculateCritDamage(0.9f), critical);
  EXPECT_EQ(HeroOne()->heroItems().size(), 2u);
}

// 0.25 and 0.75 are exact in binary, so the threshold is exactly 0.75f. The next float above it is
// the smallest chance that is critical, which pins the comparison as strict.
TEST_F(HeroItemsTest, AChanceEqualToTheThresholdIsNotCritical) {
  EXPECT_EQ(HeroOne()->CalculateCritDamage(0.75f), 10.0f);
  EXPECT_EQ(HeroOne()->CalculateCritDamage(std::nextafter(0.75f, 1.0f)), 20.0f);
}

// The threshold is 1 here, and a chance of 1.0 does not exceed it. A critical hit would show as 4
// × 9 = 36.
TEST_F(CombatStatsTest, WithoutCritChanceNoChanceIsCritical) {
  Install({{"Heroes", {Hero({{"damage_base", 4}, {"critical_chance", 0}, {"critical_damage", 9}})}},
           {"Level_functions", {Function("damage", "stage", 0, 1, 0, 1)}}});
  for (float chance : {0.0f, 0.5f, 0.999f, 1.0f}) EXPECT_EQ(HeroOne()->CalculateCritDamage(chance), 4.0f);
}

TEST_F(CombatStatsTest, ADuplicateItemSlotKeepsTheFirstAndLogsADataError) {
  Install({{"Heroes", {Hero({{"damage_base", 1}})}},
           {"Hero_items", {Item(3, 1, {{"damage_base_incr", 1}}), Item(4, 1, {{"damage_base_incr", 50}})}},
           {"Level_functions", {Function("damage", "stage", 0, 1, 0, 1)}}});
  // Both items get a level, so the result depends on which one is kept: 1 + 1 = 2 with item 3, 1 +
  // 50 = 51 with item 4.
  progress->itemLevels[{1, 3}] = 1;
  progress->itemLevels[{1, 4}] = 1;
  // The capture opens after Install because the duplicate is reported when the items are first
  // needed, during the damage calculation.
  engine::log::Capture capture;
  EXPECT_EQ(HeroOne()->CalculateCritDamage(0.0f), 2.0f);
  EXPECT_EQ(HeroOne()->CalculateCritDamage(0.0f), 2.0f);
  EXPECT_TRUE(capture.Contains(Level::Error,
                               "Data error: hero 1 (Aria) has two items in slot 1: item 3 is kept, item 4 is ignored"));
  EXPECT_EQ(capture.Count(Level::Error, "has two items"), 1);  // the map is built once
}

// The dummy is built directly instead of being fetched from the manager, yet it shares def_id and
// name with an installed hero that has a levelled item. If items counted, the rate would be 0.77 +
// 5 × 4 and the damage more than 1.
TEST_F(CombatStatsTest, TheDummyHeroHitsForOneAtItsOwnRate) {
  Install({{"Heroes", {Hero({{"damage_base", 50}})}},
           {"Hero_items", {Item(3, 1, {{"attacks_per_second_incr", 5}, {"damage_base_incr", 5}})}},
           {"Level_functions", {Example("damage", "hero_level")}}});
  progress->itemLevels[{1, 3}] = 4;
  DummyHeroDefinition dummy;
  dummy.def_id = 1;
  dummy.name = "Aria";  // even naming a hero with items
  dummy.attacks_per_second = 0.77f;
  dummy.attack_range = 5;
  for (float chance : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(dummy.CalculateCritDamage(chance), 1.0f);
  EXPECT_EQ(dummy.AttacksPerSecondWithHeroItem(), 0.77f);
}

// The table holds a function for a different stat, so the lookup fails by name and not for want of
// records. Hit points are still rounded up, 7.25 to 8. Repeated calls add no message, but the two
// enemies lacking the same stat are reported separately.
TEST_F(CombatStatsTest, AMissingLevelFunctionUsesTheBaseNumbersAndIsLoggedOncePerRecord) {
  Install({{"Heroes", {Hero({{"damage_base", 12.5f}})}},
           {"Enemies", {Record<EnemyDefinition>({{"def_id", 1}, {"name", "imp"}, {"hp_base", 7.25f}}),
                        Record<EnemyDefinition>({{"def_id", 2}, {"name", "orc"}, {"hp_base", 30}})}},
           {"Level_functions", {Identity("hero_upgrade_cost", "hero_level")}}});
  engine::log::Capture capture;
  EXPECT_EQ(HeroOne()->DamageByHeroLevel(), 12.5f);
  EXPECT_EQ(HeroOne()->DamageByHeroLevel(), 12.5f);
  EXPECT_EQ(Enemy(1)->HP(), 8);
  EXPECT_EQ(Enemy(1)->HP(), 8);
  EXPECT_EQ(Enemy(2)->HP(), 30);
  EXPECT_EQ(capture.Count(Level::Error, "Data error: no level function \"damage\" for hero 1 (Aria)"), 1);
  EXPECT_EQ(capture.Count(Level::Error, "no level function \"enemy_HP\" for enemy 1 (imp)"), 1);
  EXPECT_EQ(capture.Count(Level::Error, "no level function \"enemy_HP\" for enemy 2 (orc)"), 1);
}

// The hero pointer is held across the second Install, which names the level functions alone.
// Getting 2 × 3 = 6 from it means that the earlier failed lookup was not remembered as final.
TEST_F(CombatStatsTest, AFunctionThatArrivesLaterIsFound) {
  Install({{"Heroes", {Hero({{"damage_base", 2}})}}, {"Level_functions", Json::array()}});
  auto hero = HeroOne();
  EXPECT_EQ(hero->DamageByHeroLevel(), 2.0f);
  Install({{"Level_functions", {Function("damage", "stage", 0, 1, 0, 3)}}});
  EXPECT_EQ(hero->DamageByHeroLevel(), 6.0f);
}

TEST_F(CombatStatsTest, ResultsBeyondTheIntRangeSaturate) {
  struct Case {
    float hpBase;
    int32_t goldBase, stage, sum;
    int32_t hp, gold;
  };
  // The function is the constant 1, so hit points equal hpBase before rounding and clamping. Gold
  // can leave the range at two points: in base × stage, or later, as when 2,000,000,000 still fits
  // but × 1.5 does not. The last case shows that a large value within range is kept exactly.
  const Case cases[] = {
      {3e9f, 1, 1, 0, kMax, 1},
      {-3e9f, 1, 1, 0, kMin, 1},
      {2147483520.0f, 1, 1, 0, 2147483520, 1},  // the largest float below 2^31 still fits
      {1, kMax, 2, 0, 1, kMax},                 // the product leaves the range
      {1, kMin, 2, 0, 1, kMin},
      {1, 1'000'000'000, 2, 50, 1, kMax},       // the product fits, the bonus does not
      {1, 1'000'000'000, 1, 0, 1, 1'000'000'000},
  };
  for (const Case& c : cases) {
    InstallEnemy(c.hpBase, Function("enemy_HP", "stage", 0, 1, 0, 1), c.goldBase);
    progress->stageIndex = c.stage;
    progress->sumOfMaxStages = c.sum;
    EXPECT_EQ(Enemy()->HP(), c.hp) << c.hpBase;
    EXPECT_EQ(Enemy()->GoldDrop(), c.gold) << c.goldBase << " × " << c.stage;
  }
}

// NaN compares false with both ends of the int range, so clamping alone would not catch it, and
// converting it to an integer is undefined in C++. It therefore needs its own rule, which is zero.
TEST_F(CombatStatsTest, AValueThatIsNotANumberGivesZeroHitPoints) {
  // powf of a negative stage index with a fractional exponent is not a number.
  progress->stageIndex = -4;
  InstallEnemy(1, Function("enemy_HP", "stage", 1, 0.5f, 0, 0));
  EXPECT_EQ(Enemy()->HP(), 0);
}

}  // namespace
}  // namespace tw::game::testing
