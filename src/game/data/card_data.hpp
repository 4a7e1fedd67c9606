// A card below the board, authored with the card views rather than in the definitions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/definition.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class CardData : public Definition {
 public:
  static constexpr std::string_view Effect1Type_Plan_objects = "plan_objects";
  static constexpr std::string_view Effect1Type_Enemies = "enemies";
  static constexpr std::string_view Effect1Type_Cards = "cards";

  std::string card_name;
  std::string asset_name;
  std::string border_asset;
  std::string effect_1;
  std::string effect_1_type;  // "plan_objects": the card places plan object effect_1_id
  int32_t effect_1_id = 0;
  int32_t effect_1_amount = 0;
  TW_DATA_FIELDS(CardData, Definition, card_name, asset_name, border_asset, effect_1, effect_1_type,
                 effect_1_id, effect_1_amount)
};

}  // namespace tw::game
