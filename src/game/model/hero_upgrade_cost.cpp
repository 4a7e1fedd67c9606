// Hero level prices in the 32-bit float order the data was tuned with.
#include "game/model/hero_upgrade_cost.hpp"

#include <cmath>
#include <limits>

#include "engine/portable_math.hpp"
#include "game/data/saturate.hpp"

namespace tw::game {
namespace {

constexpr int32_t kUnaffordable = std::numeric_limits<int32_t>::max();

int32_t CostFromFloat(float value) {
  if (std::isnan(value)) return kUnaffordable;
  const float ceiling = std::ceil(value);
  if (ceiling <= 0.0f) return 0;
  // 2^31 is exact in float; everything at or beyond it is out of range.
  if (ceiling >= 2147483648.0f) return kUnaffordable;
  return static_cast<int32_t>(ceiling);
}

}  // namespace

int32_t HeroLevelStepCost(const LevelFunctionDefinition& function, int64_t level) {
  const float x = static_cast<float>(level);
  const float linear = function.c * x;
  const float power = engine::PortablePow(x, function.b);
  const float sum = linear + function.a * power;
  return CostFromFloat(function.d + sum);
}

int64_t HeroUpgradeCostSum(const LevelFunctionDefinition& function, int32_t currentLevel,
                           int32_t levelsAmount) {
  int64_t total = 0;
  for (int32_t i = 0; i < levelsAmount; ++i)
    total += HeroLevelStepCost(function, static_cast<int64_t>(currentLevel) + i);
  return total;
}

int32_t HeroUpgradeCost(const LevelFunctionDefinition& function, int32_t currentLevel,
                        int32_t levelsAmount) {
  return SaturateToInt32(HeroUpgradeCostSum(function, currentLevel, levelsAmount));
}

}  // namespace tw::game
