// A level function: F × (c·x + a·x^b + d), the formula that scales a number with progress.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/definition.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class LevelFunctionDefinition : public Definition {
 public:
  static constexpr std::string_view Stat_damage = "damage";
  static constexpr std::string_view Stat_enemy_HP = "enemy_HP";
  static constexpr std::string_view Stat_hero_upgrade_cost = "hero_upgrade_cost";
  static constexpr std::string_view Stat_item_upgrade_xp = "item_upgrade_xp";
  static constexpr std::string_view Stat_gold_drop = "gold_drop";
  static constexpr std::string_view Stat_item_level_bonus_m = "item_level_bonus_m";
  static constexpr std::string_view Stat_item_level_bonus_a = "item_level_bonus_a";
  static constexpr std::string_view X_stage = "stage";
  static constexpr std::string_view X_hero_level = "hero_level";
  static constexpr std::string_view X_item_level = "item_level";

  std::string stat;
  std::string x;
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;
  TW_DATA_FIELDS(LevelFunctionDefinition, Definition, stat, x, a, b, c, d)

  // factor × (c·X + a·X^b + d) in 32-bit float, in exactly the order the data was tuned with:
  // c·X, X to the power b (PortablePow), plus a·p, plus d, times factor.
  float Evaluate(float factor, int32_t xValue) const;

  // The first function of the registry whose stat is exactly `stat`, or none.
  static std::shared_ptr<LevelFunctionDefinition> Find(const Definition& asker,
                                                       std::string_view stat);
  // The same search in a list of functions (a registry's, or null).
  static std::shared_ptr<LevelFunctionDefinition> Find(
      const std::vector<std::shared_ptr<LevelFunctionDefinition>>* functions,
      std::string_view stat);
};

// The progress value a function's `x` names for the record `asker`: the current stage index for
// "stage", the level of the hero with the asker's def_id for "hero_level", 1 for anything else
// (absent and "item_level" included). Without a game model: stage 1, level 1.
int32_t ProgressValueFor(std::string_view x, const Definition& asker);

}  // namespace tw::game
