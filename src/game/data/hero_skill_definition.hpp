// A hero skill record; no list of the definitions holds it yet, so lookups find none.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/definition.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class HeroSkillDefinition : public Definition {
 public:
  std::string hero_name;
  std::string skill_name;
  std::string type;
  int32_t range = 0;
  int32_t counter = 0;
  std::string effect_name;
  std::string effect_target;
  std::string affected_stat;
  float effect_value = 0.0f;
  float effect_time = 0.0f;
  int32_t deals_damage = 0;
  std::string bonus_damage_condition;
  float damage_multiplier = 0.0f;
  int32_t AoE_damage_range = 0;
  TW_DATA_FIELDS(HeroSkillDefinition, Definition, hero_name, skill_name, type, range, counter,
                 effect_name, effect_target, affected_stat, effect_value, effect_time, deals_damage,
                 bonus_damage_condition, damage_multiplier, AoE_damage_range)
};

}  // namespace tw::game
