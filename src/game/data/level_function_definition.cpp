// Level function evaluation and lookup by stat.
#include "game/data/level_function_definition.hpp"

#include <math.h>

#include "common/data/field_binding.hpp"
#include "engine/portable_math.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/player_progress.hpp"

namespace tw::game {

// Supplies the scaling shared by enemies and heroes. A caller finds the function for its stat,
// lets ProgressValueFor turn the function's x text into a number, and passes that number to
// Evaluate with its own base value as the factor.
TW_DATA_FIELDS_BINDING(LevelFunctionDefinition)

float LevelFunctionDefinition::Evaluate(float factor, int32_t xValue) const {
  // Each step is its own rounded float operation (the build turns fused multiply-add off);
  // the tuned tables depend on these exact roundings.
  const float xf = static_cast<float>(xValue);
  const float linear = c * xf;
  const float power = engine::PortablePow(xf, b);
  const float scaledPower = a * power;
  const float sum = linear + scaledPower;
  const float shifted = sum + d;
  // With factor 10, a 2, b 2, c 0.5, d 1 and x 2, the sum is 1 + 8, shifted to 10, and the result
  // is 100.
  return factor * shifted;
}

std::shared_ptr<LevelFunctionDefinition> LevelFunctionDefinition::Find(const Definition& asker,
                                                                       std::string_view stat) {
  return Find(asker.GetDefinitions<LevelFunctionDefinition>(), stat);
}

std::shared_ptr<LevelFunctionDefinition> LevelFunctionDefinition::Find(
    const std::vector<std::shared_ptr<LevelFunctionDefinition>>* functions, std::string_view stat) {
  if (functions == nullptr) return nullptr;
  for (const auto& function : *functions)
    if (function && function->stat == stat) return function;
  // Null leaves the fallback to the caller; heroes and enemies then use their unscaled base value.
  return nullptr;
}

int32_t ProgressValueFor(std::string_view x, const Definition& asker) {
  const IPlayerProgress* progress = asker.playerProgress();
  if (x == LevelFunctionDefinition::X_stage) return progress ? progress->CurrentStageIndex() : 1;
  if (x == LevelFunctionDefinition::X_hero_level)
    return progress ? progress->GetHeroLevel(asker.def_id) : 1;
  // With x fixed at 1 the function becomes a constant, factor × (c + a + d).
  return 1;
}

}  // namespace tw::game
