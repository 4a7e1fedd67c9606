// An item a hero levels up with gems; its increases scale with the item's level.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/definition.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class HeroItemDefinition : public Definition {
 public:
  std::string hero_name;  // the `name` of the hero it belongs to
  int32_t item_slot = 0;  // battle numbers read slot 1
  std::string asset_name;
  std::string item_description;  // "{0}" stands for hero_name
  float damage_base_incr = 0.0f;
  float attacks_per_second_incr = 0.0f;
  float critical_chance_incr = 0.0f;
  float critical_damage_incr = 0.0f;
  int32_t levelup_gem_price = 0;
  TW_DATA_FIELDS(HeroItemDefinition, Definition, hero_name, item_slot, asset_name, item_description,
                 damage_base_incr, attacks_per_second_incr, critical_chance_incr,
                 critical_damage_incr, levelup_gem_price)
};

}  // namespace tw::game
