// An enemy kind and the numbers of one spawned now: hit points from the "enemy_HP" level
// function, gold from the stage index and the player's earlier runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/data/definition.hpp"
#include "game/data/level_function_definition.hpp"
#include "game/data/level_function_lookup.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class EnemyDefinition : public Definition {
 public:
  std::string name;
  float hp_base = 0.0f;
  float speed = 0.0f;
  std::string spawn_type;
  int32_t gold_drop_base = 0;
  TW_DATA_FIELDS(EnemyDefinition, Definition, name, hp_base, speed, spawn_type, gold_drop_base)

  // Rounded up and saturated at the 32-bit range. Without an "enemy_HP" function the data is
  // broken; the enemy then has hp_base hit points, rounded up.
  int32_t HP() const;
  // ceil((sum of max stages reached / 100 + 1) × gold_drop_base × stage index), saturated.
  int32_t GoldDrop() const;
  // The same for a given progress: the one rule, for the battle and for content tools.
  int32_t GoldDropAt(int32_t stageIndex, int32_t sumOfMaxStages) const;
  // The hit points at a stage index when `function` (the "enemy_HP" one) scales with the stage.
  int32_t HPAt(const LevelFunctionDefinition& function, int32_t stageIndex) const;

 private:
  int32_t GetXValue(std::string_view value) const;
  const LevelFunctionDefinition* LevelFunction() const;

  LevelFunctionLookup _levelFunction{LevelFunctionDefinition::Stat_enemy_HP};
};

}  // namespace tw::game
