// The store's price points and shop offers, and the kinds that are loaded but not yet played
// with: chests, currencies, packs and constants.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/definition.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class PriceCategoryDefinition : public Definition {
 public:
  std::string name;  // the store's product identifier
  float price = 0.0f;
  std::string currency;
  TW_DATA_FIELDS(PriceCategoryDefinition, Definition, name, price, currency)
};

class ShopItemDefinition : public Definition {
 public:
  std::string shop_tab;
  int32_t tab_slot = 0;
  std::string offer_name;
  std::string reward_type;
  int32_t reward_id = 0;
  int32_t reward_amount = 0;  // gems credited for a purchase or a watched video
  std::string price_type;
  int32_t price_id = 0;  // def_id of the PriceCategoryDefinition
  int32_t price_amount = 0;
  int32_t cooldown = 0;  // seconds between two rewarded videos of the offer
  TW_DATA_FIELDS(ShopItemDefinition, Definition, shop_tab, tab_slot, offer_name, reward_type,
                 reward_id, reward_amount, price_type, price_id, price_amount, cooldown)
};

class ChestDefinition : public Definition {
 public:
  std::string name;
  int32_t item_count = 0;
  int32_t common_chance = 0;
  int32_t uncommon_chance = 0;
  int32_t rare_chance = 0;
  int32_t epic_chance = 0;
  int32_t legendary_chance = 0;
  TW_DATA_FIELDS(ChestDefinition, Definition, name, item_count, common_chance, uncommon_chance,
                 rare_chance, epic_chance, legendary_chance)
};

class CurrencyDefinition : public Definition {
 public:
  std::string name;
  TW_DATA_FIELDS(CurrencyDefinition, Definition, name)
};

class PackDefinition : public Definition {
 public:
  TW_DATA_FIELDS(PackDefinition, Definition)
};

class ConstantDefinition : public Definition {
 public:
  std::string name;
  float value = 0.0f;
  TW_DATA_FIELDS(ConstantDefinition, Definition, name, value)
};

}  // namespace tw::game
