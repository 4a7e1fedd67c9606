// The record kinds as the data names them: field keys in declared order, named constants, the
// containers and their reference paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definitions_fixture.hpp"
#include "game/data/card_data.hpp"
#include "game/data/config_data.hpp"
#include "game/data/hero_skill_definition.hpp"
#include "game/data/zorbel_sample_data.hpp"

namespace tw::game::testing {
namespace {

// R must offer a static TwAllFields() that yields pointers to field descriptions. The names are
// collected in the order it yields them, because that order is what the test below compares.
template <typename R>
std::vector<std::string> FieldNames() {
  std::vector<std::string> names;
  for (const common::FieldInfo* field : R::TwAllFields()) names.push_back(field->name());
  return names;
}

// The kind serves as the label printed when a case fails and takes no part in the comparison.
struct FieldOrderCase {
  std::string kind;
  std::vector<std::string> actual;
  std::vector<std::string> expected;
};

// Appends the two inherited keys after a record's own, so {"name"} becomes {"name", "id",
// "def_id"}. The argument is taken by value, so the list can be extended and returned without
// touching the caller's.
std::vector<std::string> WithIds(std::vector<std::string> own) {
  own.push_back("id");
  own.push_back("def_id");
  return own;
}

// Whole vectors are compared, so a missing, extra, renamed or moved field fails alike, and keys
// must match letter for letter, as in "AoE_damage_range". Adding a field to a record means adding
// its key here at the same position. The containers and the sample types are listed without
// WithIds because they have no inherited ids, while a Pack has nothing but those two.
TEST(DefinitionRecords, FieldKeysInDeclaredOrderWithTheInheritedIdsLast) {
  const std::vector<FieldOrderCase> cases = {
      {"Gameplan", FieldNames<GameplanDefinition>(), WithIds({"size_x", "size_y"})},
      {"PlanPlacement", FieldNames<PlanPlacementDefinition>(), WithIds({"x", "y", "plan_object_def_id"})},
      {"PlanObject", FieldNames<PlanObjectDefinition>(),
       WithIds({"asset_name", "is_blocker", "ae_type", "is_placeable_on_id", "has_ae", "ae_timer",
                "ae_trigger", "ae_id", "ae_amount"})},
      {"Stage", FieldNames<StageDefinition>(), WithIds({"stage_name", "waves", "next_stage_def_id", "gem_reward"})},
      {"Sequence", FieldNames<SequenceDefinition>(), WithIds({"wawe_id", "enemy_def_id", "amount", "cooldown"})},
      {"Enemy", FieldNames<EnemyDefinition>(),
       WithIds({"name", "hp_base", "speed", "spawn_type", "gold_drop_base"})},
      {"Hero", FieldNames<HeroDefinition>(),
       WithIds({"name", "asset_name", "type", "basic_attack_desc", "slot", "attack_range", "cls",
                "damage_base", "attacks_per_second", "critical_chance", "critical_damage", "skill_id"})},
      {"HeroItem", FieldNames<HeroItemDefinition>(),
       WithIds({"hero_name", "item_slot", "asset_name", "item_description", "damage_base_incr",
                "attacks_per_second_incr", "critical_chance_incr", "critical_damage_incr",
                "levelup_gem_price"})},
      {"LevelFunction", FieldNames<LevelFunctionDefinition>(), WithIds({"stat", "x", "a", "b", "c", "d"})},
      {"Chest", FieldNames<ChestDefinition>(),
       WithIds({"name", "item_count", "common_chance", "uncommon_chance", "rare_chance",
                "epic_chance", "legendary_chance"})},
      {"Currency", FieldNames<CurrencyDefinition>(), WithIds({"name"})},
      {"PriceCategory", FieldNames<PriceCategoryDefinition>(), WithIds({"name", "price", "currency"})},
      {"ShopItem", FieldNames<ShopItemDefinition>(),
       WithIds({"shop_tab", "tab_slot", "offer_name", "reward_type", "reward_id", "reward_amount",
                "price_type", "price_id", "price_amount", "cooldown"})},
      {"Pack", FieldNames<PackDefinition>(), WithIds({})},
      {"Constant", FieldNames<ConstantDefinition>(), WithIds({"name", "value"})},
      {"HeroSkill", FieldNames<HeroSkillDefinition>(),
       WithIds({"hero_name", "skill_name", "type", "range", "counter", "effect_name",
                "effect_target", "affected_stat", "effect_value", "effect_time", "deals_damage",
                "bonus_damage_condition", "damage_multiplier", "AoE_damage_range"})},
      {"Card", FieldNames<CardData>(),
       WithIds({"card_name", "asset_name", "border_asset", "effect_1", "effect_1_type",
                "effect_1_id", "effect_1_amount"})},
      {"DefinitionData", FieldNames<DefinitionData>(),
       {"Gameplans", "Plan_placements", "Plan_objects", "Stages", "Waves", "Enemies", "Heroes",
        "Hero_items", "Level_functions", "Chests", "Currencies", "Price_categories", "Shop_items",
        "Packs", "Constants"}},
      {"ConfigData", FieldNames<ConfigData>(), {"App_Version"}},
      {"ZorbelMainData", FieldNames<ZorbelMainData>(), {"RootInt", "RootStruct"}},
      {"ZorbelSessionData", FieldNames<ZorbelSessionData>(), {"Tick", "Counter"}},
      {"ZorbelCustomStruct", FieldNames<ZorbelCustomStruct>(), {"IntVar", "FloatVar", "StringVar"}},
  };
  // EXPECT_EQ does not stop the loop, so one run reports all the kinds that differ.
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.kind;
}

// Definitions are matched against these strings as they appear in the data, so changing one would
// stop existing records from being recognised. The stat and x names, for example, are the ones the
// level functions in the combat tests carry.
TEST(DefinitionRecords, NamedConstants) {
  EXPECT_EQ(PlanObjectDefinition::Entrance_AT_Type, "entrance");
  EXPECT_EQ(PlanObjectDefinition::Exit_AE_Type, "exit");
  EXPECT_EQ(PlanObjectDefinition::HeroSlot_AE_Type, "hero_slot");
  EXPECT_EQ(PlanObjectDefinition::CurrencyDropMultiply_AE_Type, "currency_drop_multiply");
  EXPECT_EQ(PlanObjectDefinition::CurrencyDropAdd_AE_Type, "currency_drop_add");
  EXPECT_EQ(HeroDefinition::Type_Melee, "melee");
  EXPECT_EQ(HeroDefinition::Type_Ranged, "ranged");
  EXPECT_EQ(HeroDefinition::Class_Warrior, "warrior");
  EXPECT_EQ(HeroDefinition::Class_Assassin, "assassin");
  EXPECT_EQ(HeroDefinition::Class_Hunter, "hunter");
  EXPECT_EQ(HeroDefinition::Class_Mage, "mage");
  EXPECT_EQ(HeroDefinition::Class_Buffer, "buffer");
  EXPECT_EQ(HeroDefinition::Class_Support, "support");
  EXPECT_EQ(LevelFunctionDefinition::Stat_damage, "damage");
  EXPECT_EQ(LevelFunctionDefinition::Stat_enemy_HP, "enemy_HP");
  EXPECT_EQ(LevelFunctionDefinition::Stat_hero_upgrade_cost, "hero_upgrade_cost");
  EXPECT_EQ(LevelFunctionDefinition::Stat_item_upgrade_xp, "item_upgrade_xp");
  EXPECT_EQ(LevelFunctionDefinition::Stat_gold_drop, "gold_drop");
  EXPECT_EQ(LevelFunctionDefinition::Stat_item_level_bonus_m, "item_level_bonus_m");
  EXPECT_EQ(LevelFunctionDefinition::Stat_item_level_bonus_a, "item_level_bonus_a");
  EXPECT_EQ(LevelFunctionDefinition::X_stage, "stage");
  EXPECT_EQ(LevelFunctionDefinition::X_hero_level, "hero_level");
  EXPECT_EQ(LevelFunctionDefinition::X_item_level, "item_level");
  EXPECT_EQ(CardData::Effect1Type_Plan_objects, "plan_objects");
  EXPECT_EQ(CardData::Effect1Type_Enemies, "enemies");
  EXPECT_EQ(CardData::Effect1Type_Cards, "cards");
  // The numbers themselves are pinned: inserting an enumerator before the end would shift the
  // later ones and change the meaning of any number already stored.
  EXPECT_EQ(static_cast<int>(TileContentType::Empty), 0);
  EXPECT_EQ(static_cast<int>(TileContentType::Destination), 1);
  EXPECT_EQ(static_cast<int>(TileContentType::Wall), 2);
  EXPECT_EQ(static_cast<int>(TileContentType::SpawnPoint), 3);
  EXPECT_EQ(static_cast<int>(TileContentType::Hero), 4);
}

// The paths are read from default-constructed containers, so they do not depend on bound data. The
// one of DefinitionData follows the process-wide document id, so this test needs that setting to
// have its shipped value.
TEST(DefinitionRecords, ReferencePaths) {
  EXPECT_EQ(ConfigData().reference(), "Config");
  EXPECT_EQ(ZorbelMainData().reference(), "main");
  EXPECT_EQ(ZorbelSessionData().reference(), "session");
  EXPECT_EQ(DefinitionData().reference(), "tw1-definitions-main-00000000000000000000000");
  // 44 is the length that SetDocumentId expects; the next test shows the warning for any other.
  EXPECT_EQ(DefinitionData().reference().size(), 44u);
}

TEST(DefinitionRecords, TheDocumentIdIsADeploymentSetting) {
  // A copy of the current id is taken first, because the setting is static and outlives this test.
  const std::string shipped = DefinitionData::DocumentId();
  const std::string other = "tw1-definitions-test-00000000000000000000000";
  // Checked before anything is changed: the replacement must have the regular length to stand for
  // the normal case, and a failure here leaves the shipped id in place.
  ASSERT_EQ(other.size(), 44u);
  EXPECT_TRUE(DefinitionData::SetDocumentId(other));
  EXPECT_EQ(DefinitionData().reference(), other);
  engine::log::Capture capture;
  // An empty id is refused: the call returns false, logs an error and leaves the previous id in
  // force.
  EXPECT_FALSE(DefinitionData::SetDocumentId(""));
  EXPECT_EQ(DefinitionData::DocumentId(), other);
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "document id cannot be empty"), 1);
  // A wrong length is only a warning. The 8 characters of "short-id" are accepted and the call
  // returns true.
  EXPECT_TRUE(DefinitionData::SetDocumentId("short-id"));
  EXPECT_EQ(capture.Count(engine::log::Level::Warning, "has 8 characters instead of 44"), 1);
  // Puts the shipped id back. Without this, ReferencePaths would fail whenever it ran later in the
  // same process.
  DefinitionData::SetDocumentId(shipped);
  EXPECT_EQ(DefinitionData().reference(), shipped);
}

// Binds small snapshots made from JSON to check that keys reach the fields of the same name, with
// conversion where the types differ.
TEST(DefinitionRecords, ConfigAndSampleDataBind) {
  ConfigData config;
  config.BindFromSnapshot(common::SnapshotFromJson(Json{{"App_Version", "1.4.2"}}));
  EXPECT_EQ(config.App_Version, "1.4.2");

  ZorbelMainData main;
  main.BindFromSnapshot(common::SnapshotFromJson(Json{{"RootInt", 5}}));
  EXPECT_EQ(main.RootInt, 5);
  // The snapshot has no "RootStruct" key, yet the member must not be null after binding, so code
  // reading it need not expect null merely because the key is absent.
  ASSERT_NE(main.RootStruct, nullptr);

  ZorbelSessionData session;
  // Counter arrives as the string "3" and must end up as the number 3, while Tick keeps its
  // fraction.
  session.BindFromSnapshot(common::SnapshotFromJson(Json{{"Tick", 2.5}, {"Counter", "3"}}));
  EXPECT_DOUBLE_EQ(session.Tick, 2.5);
  EXPECT_EQ(session.Counter, 3);
}

}  // namespace
}  // namespace tw::game::testing
