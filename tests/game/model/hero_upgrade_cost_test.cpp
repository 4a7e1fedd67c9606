// Hero level prices: the float order of the formula, never negative, saturating.
#include "game/model/hero_upgrade_cost.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model_test_support.hpp"

namespace tw::game::model_test {
namespace {

// Checks the price of hero levels at three depths: one step, the 64-bit sum over several steps,
// and that sum capped to int32. Each step is a float formula rounded up and held between 0 and the
// int32 maximum, and the sum adds steps that are already rounded. MakeLevelFunction supplies the
// coefficients a, b, c and d, and the tests pick values whose results can be worked out by hand or
// by repeating the formula.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(HeroUpgradeCostTest, ThreeLevelsFromLevelOneOfTheTuningExample) {
  // A step costs d + c * level + a * level^b, rounded up. Level 2 gives 0 + 5 * 2 + 10 * 4 = 50.
  auto function = MakeLevelFunction("hero_upgrade_cost", 10, 2, 5, 0);
  EXPECT_EQ(HeroLevelStepCost(*function, 1), 15);
  EXPECT_EQ(HeroLevelStepCost(*function, 2), 50);
  EXPECT_EQ(HeroLevelStepCost(*function, 3), 105);
  EXPECT_EQ(HeroUpgradeCost(*function, 1, 3), 170);
}

TEST(HeroUpgradeCostTest, NLevelsCostTheSameAsNSinglePurchases) {
  auto function = MakeLevelFunction("hero_upgrade_cost", 3.7f, 1.45f, 2.2f, 11.5f);
  int64_t singles = 0;
  // Levels 17 to 26 with fractional coefficients: each step is rounded up by itself, so rounding
  // only the total could give a smaller price.
  for (int32_t level = 17; level < 27; ++level) singles += HeroUpgradeCost(*function, level, 1);
  EXPECT_EQ(HeroUpgradeCost(*function, 17, 10), singles);
}

TEST(HeroUpgradeCostTest, EachStepIsTheCeilingOfTheFloatFormula) {
  auto function = MakeLevelFunction("hero_upgrade_cost", 1.5f, 1.5f, 0.25f, 0.1f);
  for (int32_t level : {1, 2, 9, 50, 333}) {
    const float x = static_cast<float>(level);
    // Repeats the order of the float operations, with d added last. Float addition depends on
    // grouping, and a tiny difference next to a whole number would become a whole unit after the
    // ceiling.
    const float sum = 0.25f * x + 1.5f * powf(x, 1.5f);
    EXPECT_EQ(HeroLevelStepCost(*function, level), static_cast<int32_t>(std::ceil(0.1f + sum)))
        << level;
  }
  // Already whole: not raised.
  EXPECT_EQ(HeroLevelStepCost(*MakeLevelFunction("hero_upgrade_cost", 0, 1, 0, 10), 4), 10);
}

// The coefficients are in the order MakeLevelFunction takes them. The name becomes part of the
// test's name, so it must be unique and free of spaces and punctuation.
struct StepCase {
  const char* name;
  float a, b, c, d;
  int64_t level;
  int32_t expected;
};

class HeroLevelStepCostTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(HeroLevelStepCostTest, StaysInsideZeroToInt32Max) {
  const StepCase& test = GetParam();
  auto function = MakeLevelFunction("hero_upgrade_cost", test.a, test.b, test.c, test.d);
  EXPECT_EQ(HeroLevelStepCost(*function, test.level), test.expected);
}

// 2147483520 is the largest float below 2^31. The next one, 2^31, doesn't fit in int32, so the
// limit has to be applied before the conversion. NaN fails every ordered comparison and needs a
// path that leads to the maximum, not to a free level.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroLevelStepCostTest,
    ::testing::Values(
        StepCase{"NegativeIsFree", 0, 1, 0, -50, 3, 0},
        StepCase{"SlightlyNegativeIsFree", 0, 1, 0, -0.5f, 3, 0},
        StepCase{"JustBelowTheLimit", 0, 1, 0, 2147483520.0f, 1, 2147483520},
        StepCase{"AtTheLimit", 0, 1, 0, 2147483648.0f, 1, kMax},
        StepCase{"FarBeyond", 1, 9, 0, 0, 1000, kMax},
        StepCase{"Infinite", 1, 1, 0, std::numeric_limits<float>::infinity(), 1, kMax},
        StepCase{"NegativeInfinity", 0, 1, 0, -std::numeric_limits<float>::infinity(), 1, 0},
        // A fractional power of a negative level is not a number: unaffordable.
        StepCase{"NotANumber", 1, 0.5f, 0, 0, -4, kMax}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(HeroUpgradeCostTest, TheSumSaturatesWhileTheExactSumKeepsCounting) {
  auto function = MakeLevelFunction("hero_upgrade_cost", 0, 1, 0, 1.5e9f);
  EXPECT_EQ(HeroUpgradeCost(*function, 1, 1), 1500000000);
  // Two steps make 3000000000, above the int32 maximum of 2147483647, so only the 64-bit sum can
  // hold the true value.
  EXPECT_EQ(HeroUpgradeCost(*function, 1, 2), kMax);
  EXPECT_EQ(HeroUpgradeCostSum(*function, 1, 2), 3000000000);
}

TEST(HeroUpgradeCostTest, NoLevelsCostNothing) {
  auto function = MakeLevelFunction("hero_upgrade_cost", 10, 2, 5, 100);
  // Even the flat part of 100 is charged per level, so no levels cost nothing.
  EXPECT_EQ(HeroUpgradeCost(*function, 1, 0), 0);
  EXPECT_EQ(HeroUpgradeCost(*function, 1, -5), 0);
}

TEST(HeroUpgradeCostTest, LevelsNearTheTopOfTheRangeDoNotOverflow) {
  auto function = MakeLevelFunction("hero_upgrade_cost", 0, 1, 1, 0);
  EXPECT_EQ(HeroUpgradeCost(*function, kMax - 1, 3), kMax);
  // The third level lies past the int32 maximum, so levels must be counted in a wider type. As
  // floats all three levels round to 2^31, and each step is capped at kMax.
  EXPECT_EQ(HeroUpgradeCostSum(*function, kMax - 1, 3), 3 * int64_t{kMax});
}

}  // namespace
}  // namespace tw::game::model_test
