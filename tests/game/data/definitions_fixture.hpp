// A host with the definitions registry and a settable player progress, and small JSON builders
// for definition records, shared by the definition tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "common/app/app_controller.hpp"
#include "common/data/json_value.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/player_progress.hpp"

namespace tw::game::testing {

using Json = nlohmann::ordered_json;

// The progress values records read, as a game model would report them.
class FakeProgress : public common::AppExtension, public IPlayerProgress {
 public:
  int32_t stageIndex = 1;
  int32_t sumOfMaxStages = 0;
  std::map<int32_t, int32_t> heroLevels;
  std::map<std::pair<int32_t, int32_t>, int32_t> itemLevels;

  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)>) override {
    onComplete();
  }
  int32_t CurrentStageIndex() const override { return stageIndex; }
  int32_t SumOfMaxStagesReached() const override { return sumOfMaxStages; }
  int32_t GetHeroLevel(int32_t heroDefId) const override {
    auto found = heroLevels.find(heroDefId);
    return found == heroLevels.end() ? 1 : found->second;
  }
  int32_t GetHeroItemLevel(int32_t heroDefId, int32_t itemDefId) const override {
    auto found = itemLevels.find({heroDefId, itemDefId});
    return found == itemLevels.end() ? 0 : found->second;
  }
};

// A record of kind R with every key present, holding the field's initial value ("" or 0) unless
// given; never null, which a hosted database would drop.
template <typename R>
Json Record(const Json& values = Json::object()) {
  const R initial;
  Json record = Json::object();
  for (const common::FieldInfo* field : R::TwAllFields())
    record[field->name()] = values.contains(field->name())
                                ? values[field->name()]
                                : common::ValueToJson(field->Get(initial));
  return record;
}

// Definitions a battle can be played with, and that validate clean: a small board of 4 × 2. The
// bottom row is the road: entrance, grass (an exit may be placed on the first grass), grass, exit;
// above it rock, the hero slot, rock, rock.
inline Json SoundDefinitions() {
  const int cells[2][4] = {{1, 4, 4, 2}, {5, 3, 5, 5}};
  Json placements = Json::array();
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      placements.push_back(Record<PlanPlacementDefinition>({{"def_id", placements.size() + 1},
                                                            {"x", x},
                                                            {"y", y},
                                                            {"plan_object_def_id", cells[y][x]}}));
  auto function = [](std::string stat, std::string x) {
    return Record<LevelFunctionDefinition>(
        {{"stat", stat}, {"x", x}, {"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}});
  };
  return {
      {"Gameplans", {Record<GameplanDefinition>({{"def_id", 1}, {"size_x", 4}, {"size_y", 2}})}},
      {"Plan_placements", placements},
      {"Plan_objects",
       {Record<PlanObjectDefinition>({{"def_id", 1}, {"ae_type", "entrance"}}),
        Record<PlanObjectDefinition>(
            {{"def_id", 3}, {"ae_type", "hero_slot"}, {"ae_id", 1}, {"is_blocker", 1}}),
        Record<PlanObjectDefinition>({{"def_id", 4}, {"asset_name", "grass"}}),
        Record<PlanObjectDefinition>(
            {{"def_id", 2}, {"ae_type", "exit"}, {"is_placeable_on_id", "4"}}),
        Record<PlanObjectDefinition>({{"def_id", 5}, {"asset_name", "rock"}, {"is_blocker", 1}})}},
      {"Stages",
       {Record<StageDefinition>({{"def_id", 1}, {"waves", "10"}, {"next_stage_def_id", 1}})}},
      {"Waves",
       {Record<SequenceDefinition>(
           {{"def_id", 1}, {"wawe_id", 10}, {"enemy_def_id", 1}, {"amount", 2}, {"cooldown", 1}})}},
      {"Enemies", {Record<EnemyDefinition>({{"def_id", 1}, {"hp_base", 5}, {"speed", 1}})}},
      {"Heroes",
       {Record<HeroDefinition>({{"def_id", 1},
                                {"name", "Aria"},
                                {"type", "ranged"},
                                {"cls", "mage"},
                                {"attack_range", 2}})}},
      {"Hero_items",
       {Record<HeroItemDefinition>({{"def_id", 1},
                                    {"hero_name", "Aria"},
                                    {"item_slot", 1},
                                    {"item_description", "{0}'s staff"},
                                    {"levelup_gem_price", 5}})}},
      {"Level_functions",
       {function("damage", "hero_level"), function("enemy_HP", "stage"),
        function("hero_upgrade_cost", "hero_level")}},
      {"Chests", Json::array()},
      {"Currencies", {Record<CurrencyDefinition>({{"def_id", 1}, {"name", "gems"}})}},
      {"Price_categories",
       {Record<PriceCategoryDefinition>({{"def_id", 1}, {"name", "gems_small"}})}},
      {"Shop_items",
       {Record<ShopItemDefinition>({{"def_id", 1}, {"price_id", 1}, {"reward_amount", 10}})}},
      {"Packs", Json::array()},
      {"Constants", Json::array()},
  };
}

// A fresh container bound from a definitions node as the game binds it.
inline std::shared_ptr<DefinitionData> Bind(const Json& definitions) {
  auto data = std::make_shared<DefinitionData>();
  data->BindFromSnapshot(common::SnapshotFromJson(definitions));
  return data;
}

class DefinitionsTest : public ::testing::Test {
 protected:
  // Without a progress the host has no game model for the records to read. `more` adds other
  // extensions to the host's tree before the host registers them.
  explicit DefinitionsTest(bool withProgress = true,
                           const std::function<void(engine::Object& root)>& more = {}) {
    engine::World::BuildScope scope(world);
    engine::Object& root = world.CreateObject("App");
    host = &root.AddComponent<common::AppController>();
    manager = &root.CreateChild("Definitions").AddComponent<DefinitionsManager>();
    if (withProgress) progress = &root.CreateChild("Progress").AddComponent<FakeProgress>();
    if (more) more(root);
  }

  // Binds `definitions` and installs it in the registry; returns the container.
  std::shared_ptr<DefinitionData> Install(const Json& definitions) {
    auto data = Bind(definitions);
    manager->SetDefinitionData(data);
    return data;
  }

  engine::World world;
  common::AppController* host = nullptr;
  DefinitionsManager* manager = nullptr;
  FakeProgress* progress = nullptr;
};

}  // namespace tw::game::testing
