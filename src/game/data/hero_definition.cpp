// Hero combat numbers from the level function, the hero's items and the player's progress.
#include "game/data/hero_definition.hpp"

#include "common/data/field_binding.hpp"
#include "game/data/data_error.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/player_progress.hpp"

namespace tw::game {

// Combines three sources into a hero's battle numbers: the record's own fields, a level function
// scaled by progress, and the item in the battle slot. The item getters all go through
// ItemIncrease, which looks the item up in the cached slot map and multiplies by its current
// level. CalculateCritDamage joins these into one hit. Definitions are cached while levels are
// read anew on each call, so an upgrade shows at once.
TW_DATA_FIELDS_BINDING(HeroDefinition)
TW_DATA_FIELDS_BINDING(DummyHeroDefinition)

const LevelFunctionDefinition* HeroDefinition::LevelFunction() const {
  // Searched again while none is found, so data that arrives later is still picked up.
  return _levelFunction.Get(GetDefinitions<LevelFunctionDefinition>(), [this] {
    LogDataError("no level function \"{}\" for hero {} ({}); it deals damage_base {} unscaled",
                 LevelFunctionDefinition::Stat_damage, def_id, name, damage_base);
  });
}

int32_t HeroDefinition::GetXValue(std::string_view value) const {
  return ProgressValueFor(value, *this);
}

float HeroDefinition::DamageByHeroLevel() const {
  const LevelFunctionDefinition* function = LevelFunction();
  if (function == nullptr) return damage_base;
  return function->Evaluate(damage_base, GetXValue(function->x));
}

float HeroDefinition::AttacksPerSecondWithHeroItem() const {
  return attacks_per_second + GetAttacksPerSecondIncreaseFromHeroItem(kBattleItemSlot);
}

float HeroDefinition::CalculateCritDamage(float chance) const {
  const float base = DamageByHeroLevel() + GetBaseDamageIncreaseFromHeroItem(kBattleItemSlot);
  // Item and hero chances add up. With 0.25 from each the threshold is 0.5: a draw of 0.6 is
  // critical, a draw of exactly 0.5 is not. With no chance at all the threshold is 1, which no
  // draw in 0..1 exceeds.
  const float threshold =
      1.0f - (GetBaseCritChanceIncreaseFromHeroItem(kBattleItemSlot) + critical_chance);
  // The critical multiplier is the whole factor, not an extra on top of 1: a total of 2 doubles
  // the hit.
  if (threshold < chance)
    return base * (GetBaseCritDamageIncreaseFromHeroItem(kBattleItemSlot) + critical_damage);
  return base;
}

const std::map<int32_t, std::shared_ptr<HeroItemDefinition>>& HeroDefinition::heroItems() const {
  if (_heroItemCache) return *_heroItemCache;
  // Filled before the registry is checked, so a missing item list is cached as an empty map. Item
  // definitions must therefore be in place before the first call.
  _heroItemCache.emplace();
  const auto* items = GetDefinitions<HeroItemDefinition>();
  if (items == nullptr) return *_heroItemCache;
  for (const auto& item : *items) {
    if (!item || item->hero_name != name) continue;
    auto [kept, inserted] = _heroItemCache->emplace(item->item_slot, item);
    if (!inserted)
      LogDataError("hero {} ({}) has two items in slot {}: item {} is kept, item {} is ignored",
                   def_id, name, item->item_slot, kept->second->def_id, item->def_id);
  }
  return *_heroItemCache;
}

float HeroDefinition::ItemIncrease(int32_t slotId, float HeroItemDefinition::*perLevel) const {
  const auto& items = heroItems();
  auto found = items.find(slotId);
  if (found == items.end()) return 0.0f;
  // Safe to dereference because heroItems skips null records when it builds the map.
  const HeroItemDefinition& item = *found->second;
  const IPlayerProgress* progress = playerProgress();
  // Without progress the item level is 0, so the item adds nothing. At level 3 an increase of 0.5
  // per level gives 1.5.
  const int32_t level = progress ? progress->GetHeroItemLevel(def_id, item.def_id) : 0;
  return item.*perLevel * static_cast<float>(level);
}

float HeroDefinition::GetBaseDamageIncreaseFromHeroItem(int32_t slotId) const {
  return ItemIncrease(slotId, &HeroItemDefinition::damage_base_incr);
}
float HeroDefinition::GetAttacksPerSecondIncreaseFromHeroItem(int32_t slotId) const {
  return ItemIncrease(slotId, &HeroItemDefinition::attacks_per_second_incr);
}
float HeroDefinition::GetBaseCritDamageIncreaseFromHeroItem(int32_t slotId) const {
  return ItemIncrease(slotId, &HeroItemDefinition::critical_damage_incr);
}
float HeroDefinition::GetBaseCritChanceIncreaseFromHeroItem(int32_t slotId) const {
  return ItemIncrease(slotId, &HeroItemDefinition::critical_chance_incr);
}

float DummyHeroDefinition::CalculateCritDamage(float) const { return 1.0f; }
// AttacksPerSecondWithHeroItem calls this override, which leaves the plain attacks_per_second and
// never builds the item map.
float DummyHeroDefinition::GetAttacksPerSecondIncreaseFromHeroItem(int32_t) const { return 0.0f; }

}  // namespace tw::game
