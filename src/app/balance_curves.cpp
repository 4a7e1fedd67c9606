// The balance curves from the definitions, by the battle's and the model's own functions.
#include "app/balance_curves.hpp"

#include <string>

#include "game/data/definition_data.hpp"
#include "game/data/enemy_definition.hpp"
#include "game/data/hero_definition.hpp"
#include "game/data/level_function_definition.hpp"
#include "game/model/hero_upgrade_cost.hpp"

namespace tw::app {
namespace {

using CurvesJson = nlohmann::ordered_json;

// Calls value with 1, 2, up to count, so the entry at array position 0 belongs to level or index
// 1. A count of zero or less gives an empty array, not null.
template <typename Value>
CurvesJson ListOf(int32_t count, Value value) {
  CurvesJson list = CurvesJson::array();
  for (int32_t i = 1; i <= count; ++i) list.push_back(value(i));
  return list;
}

}  // namespace

CurvesJson BalanceCurves(const game::DefinitionData& data, CurveRange range) {
  using game::LevelFunctionDefinition;
  // Null when the definitions hold no level functions; each lookup below is then tested before its
  // curve is built.
  const auto* functions = data.Level_functions ? &*data.Level_functions : nullptr;
  auto damage = LevelFunctionDefinition::Find(functions, LevelFunctionDefinition::Stat_damage);
  auto hp = LevelFunctionDefinition::Find(functions, LevelFunctionDefinition::Stat_enemy_HP);
  auto cost =
      LevelFunctionDefinition::Find(functions, LevelFunctionDefinition::Stat_hero_upgrade_cost);
  // With 12 stages defined and range.stages at 0, the curves run to index 42; with no stage list
  // they run to 30. range is a copy, so the caller's value stays as it was.
  if (range.stages <= 0)
    range.stages = static_cast<int32_t>(data.Stages ? data.Stages->size() : 0) + 30;

  CurvesJson curves = CurvesJson::object();
  CurvesJson levels = CurvesJson::object();
  // Evaluated for a base of 1, where hero_damage below passes each hero's own damage_base.
  if (damage)
    levels["damage_factor"] =
        ListOf(range.levels, [&](int32_t level) { return damage->Evaluate(1.0f, level); });
  if (cost)
    levels["step_cost"] =
        ListOf(range.levels, [&](int32_t level) { return game::HeroLevelStepCost(*cost, level); });
  curves["levels"] = std::move(levels);
  CurvesJson heroes = CurvesJson::object();
  // Without the damage function or the hero list, "hero_damage" is still written, as an empty
  // object.
  if (damage && data.Heroes)
    for (const auto& hero : *data.Heroes)
      if (hero)
        heroes[std::to_string(hero->def_id)] = ListOf(range.heroLevels, [&](int32_t level) {
          return damage->Evaluate(hero->damage_base, level);
        });
  curves["hero_damage"] = std::move(heroes);
  CurvesJson enemies = CurvesJson::object();
  if (data.Enemies)
    for (const auto& enemy : *data.Enemies) {
      if (!enemy) continue;
      CurvesJson entry = CurvesJson::object();
      if (hp)
        entry["hp"] = ListOf(range.stages, [&](int32_t index) { return enemy->HPAt(*hp, index); });
      // Gold needs none of the level functions looked up above, so an enemy keeps this list even
      // when "hp" is left out.
      entry["gold"] = ListOf(range.stages, [&](int32_t index) {
        return enemy->GoldDropAt(index, range.sumOfMaxStages);
      });
      enemies[std::to_string(enemy->def_id)] = std::move(entry);
    }
  curves["enemies"] = std::move(enemies);
  return curves;
}

}  // namespace tw::app
