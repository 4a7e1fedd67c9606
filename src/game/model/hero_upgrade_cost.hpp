// The gold price of hero levels, from the "hero_upgrade_cost" level function.
#pragma once

#include <cstdint>

#include "game/data/level_function_definition.hpp"

namespace tw::game {

// The cost of going from `level` to the next level: the ceiling of d + (c·X + a·X^b) with
// X = level, in 32-bit float in that order. The function's own `x` text is not consulted. A step
// is never negative, and one too large for 32 bits (or not a number at all) is INT32_MAX, so an
// absurd price is unaffordable rather than free or wrapped.
int32_t HeroLevelStepCost(const LevelFunctionDefinition& function, int64_t level);

// The exact sum of `levelsAmount` step costs from `currentLevel` on, so that buying N levels at
// once costs the same as N single purchases; 0 for a count of 0 or less. Never beyond 2^62.
int64_t HeroUpgradeCostSum(const LevelFunctionDefinition& function, int32_t currentLevel,
                           int32_t levelsAmount);

// The same sum as a 32-bit price, saturating at INT32_MAX.
int32_t HeroUpgradeCost(const LevelFunctionDefinition& function, int32_t currentLevel,
                        int32_t levelsAmount);

}  // namespace tw::game
