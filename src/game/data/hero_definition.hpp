// A hero and its combat numbers: damage from the "damage" level function, attack rate and
// critical hits with the slot-1 item.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/definition.hpp"
#include "game/data/hero_item_definition.hpp"
#include "game/data/level_function_definition.hpp"
#include "game/data/level_function_lookup.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class HeroDefinition : public Definition {
 public:
  static constexpr std::string_view Type_Melee = "melee";
  static constexpr std::string_view Type_Ranged = "ranged";
  static constexpr std::string_view Class_Warrior = "warrior";
  static constexpr std::string_view Class_Assassin = "assassin";
  static constexpr std::string_view Class_Hunter = "hunter";
  static constexpr std::string_view Class_Mage = "mage";
  static constexpr std::string_view Class_Buffer = "buffer";
  static constexpr std::string_view Class_Support = "support";
  // The only slot whose item changes battle numbers.
  static constexpr int32_t kBattleItemSlot = 1;

  std::string name;  // hero items name their hero by this
  std::string asset_name;
  std::string type;
  std::string basic_attack_desc;
  int32_t slot = 0;
  int32_t attack_range = 0;
  std::string cls;
  float damage_base = 0.0f;
  float attacks_per_second = 0.0f;
  float critical_chance = 0.0f;
  float critical_damage = 0.0f;
  int32_t skill_id = 0;
  TW_DATA_FIELDS(HeroDefinition, Definition, name, asset_name, type, basic_attack_desc, slot,
                 attack_range, cls, damage_base, attacks_per_second, critical_chance,
                 critical_damage, skill_id)

  // Damage before items and critical hits: the "damage" function at x with factor damage_base.
  // Without that function the data is broken; the hero then fights with damage_base unscaled.
  float DamageByHeroLevel() const;
  float AttacksPerSecondWithHeroItem() const;
  // The damage of one hit; `chance` is drawn uniformly from 0..1 by the attacking hero. The hit
  // is critical only when the chance lies strictly above 1 − crit chance.
  virtual float CalculateCritDamage(float chance) const;

  // The hero's items by slot, built once from every item naming this hero; when two share a
  // slot the first is kept and the other is reported as a data error.
  const std::map<int32_t, std::shared_ptr<HeroItemDefinition>>& heroItems() const;

 protected:
  virtual float GetAttacksPerSecondIncreaseFromHeroItem(int32_t slotId) const;
  virtual float GetBaseCritDamageIncreaseFromHeroItem(int32_t slotId) const;
  virtual float GetBaseCritChanceIncreaseFromHeroItem(int32_t slotId) const;

 private:
  float GetBaseDamageIncreaseFromHeroItem(int32_t slotId) const;
  // The item's per-level increase (picked by `perLevel`) times the player's level of that item.
  float ItemIncrease(int32_t slotId, float HeroItemDefinition::*perLevel) const;
  int32_t GetXValue(std::string_view value) const;
  const LevelFunctionDefinition* LevelFunction() const;

  // Definitions only, never progress: values follow the player without invalidation.
  LevelFunctionLookup _levelFunction{LevelFunctionDefinition::Stat_damage};
  mutable std::optional<std::map<int32_t, std::shared_ptr<HeroItemDefinition>>> _heroItemCache;
};

// The stand-alone test hero: 1 damage per hit at its own attack rate, whatever the definitions
// say, so it needs no level function, items or progress.
class DummyHeroDefinition : public HeroDefinition {
  TW_DATA_FIELDS(DummyHeroDefinition, HeroDefinition)

  float CalculateCritDamage(float chance) const override;

 protected:
  float GetAttacksPerSecondIncreaseFromHeroItem(int32_t slotId) const override;
};

}  // namespace tw::game
