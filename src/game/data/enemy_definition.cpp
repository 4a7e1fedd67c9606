// Enemy hit points and gold drops from the definitions and the player's progress.
#include "game/data/enemy_definition.hpp"

#include "common/data/field_binding.hpp"
#include "game/data/data_error.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/player_progress.hpp"
#include "game/data/saturate.hpp"

namespace tw::game {

// Turns an enemy record into the hit points and gold of a spawned enemy. Hit points pass through a
// level function: its x names the progress value that HPAt then evaluates with. Gold uses no level
// function, only the stage index and the summed stages. Progress is read on each call, so results
// follow the player.
TW_DATA_FIELDS_BINDING(EnemyDefinition)

const LevelFunctionDefinition* EnemyDefinition::LevelFunction() const {
  return _levelFunction.Get(GetDefinitions<LevelFunctionDefinition>(), [this] {
    LogDataError("no level function \"{}\" for enemy {} ({}); it spawns with hp_base {} unscaled",
                 LevelFunctionDefinition::Stat_enemy_HP, def_id, name, hp_base);
  });
}

int32_t EnemyDefinition::GetXValue(std::string_view value) const {
  // "hero_level" reads the level of the hero that shares this enemy's def_id, as the data
  // format has always done.
  return ProgressValueFor(value, *this);
}

int32_t EnemyDefinition::HP() const {
  const LevelFunctionDefinition* function = LevelFunction();
  if (function == nullptr) return SaturatingCeilToInt32(hp_base);
  return HPAt(*function, GetXValue(function->x));
}

int32_t EnemyDefinition::HPAt(const LevelFunctionDefinition& function, int32_t stageIndex) const {
  return SaturatingCeilToInt32(function.Evaluate(hp_base, stageIndex));
}

int32_t EnemyDefinition::GoldDrop() const {
  const IPlayerProgress* progress = playerProgress();
  // Without a progress object the enemy counts as standing on stage 1 with a bonus factor of 1.
  return GoldDropAt(progress ? progress->CurrentStageIndex() : 1,
                    progress ? progress->SumOfMaxStagesReached() : 0);
}

int32_t EnemyDefinition::GoldDropAt(int32_t stageIndex, int32_t sumOfMaxStages) const {
  // Widened to 64 bits before multiplying, since the product of two 32-bit values can overflow.
  const int32_t perStage =
      SaturateToInt32(static_cast<int64_t>(gold_drop_base) * static_cast<int64_t>(stageIndex));
  // Converted to float before dividing, so a sum of 50 gives 1.5, not 1. With base 3 at stage 3,
  // 1.5 × 9 = 13.5 becomes 14 gold.
  const float earlierRunsBonus = static_cast<float>(sumOfMaxStages) / 100.0f + 1.0f;
  return SaturatingCeilToInt32(earlierRunsBonus * static_cast<float>(perStage));
}

}  // namespace tw::game
