// The container of every definition record, one list per kind, filled from the definitions
// document of the hosted database.
#pragma once

#include <string>
#include <string_view>

#include "common/backend/abstract_remote_data.hpp"
#include "common/backend/reference_path.hpp"
#include "game/data/catalog_definitions.hpp"
#include "game/data/definition.hpp"
#include "game/data/enemy_definition.hpp"
#include "game/data/gameplan_definition.hpp"
#include "game/data/hero_definition.hpp"
#include "game/data/hero_item_definition.hpp"
#include "game/data/level_function_definition.hpp"
#include "game/data/plan_object_definition.hpp"
#include "game/data/stage_definition.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class DefinitionData : public common::AbstractRemoteData {
 public:
  // The document the shipped content is published under; deployments may name another.
  static constexpr char kDefaultDocumentId[] = "tw1-definitions-main-00000000000000000000000";
  static constexpr size_t kDocumentIdLength = 44;
  static_assert(sizeof(kDefaultDocumentId) - 1 == kDocumentIdLength);

  // Every list is absent until bound; a list that fails to bind stays absent.
  RecordList<GameplanDefinition> Gameplans;
  RecordList<PlanPlacementDefinition> Plan_placements;
  RecordList<PlanObjectDefinition> Plan_objects;
  RecordList<StageDefinition> Stages;
  RecordList<SequenceDefinition> Waves;
  RecordList<EnemyDefinition> Enemies;
  RecordList<HeroDefinition> Heroes;
  RecordList<HeroItemDefinition> Hero_items;
  RecordList<LevelFunctionDefinition> Level_functions;
  RecordList<ChestDefinition> Chests;
  RecordList<CurrencyDefinition> Currencies;
  RecordList<PriceCategoryDefinition> Price_categories;
  RecordList<ShopItemDefinition> Shop_items;
  RecordList<PackDefinition> Packs;
  RecordList<ConstantDefinition> Constants;
  TW_DATA_FIELDS(DefinitionData, common::AbstractRemoteData, Gameplans, Plan_placements,
                 Plan_objects, Stages, Waves, Enemies, Heroes, Hero_items, Level_functions, Chests,
                 Currencies, Price_categories, Shop_items, Packs, Constants)
  TW_REFERENCE_PATH(DefinitionData, kDefaultDocumentId)

  // The document later DefinitionData objects load from; a deployment setting applied at
  // start-up, before the definitions load. An empty id is refused (false, logged); an id of
  // another length than the usual 44 characters is taken with a warning.
  static bool SetDocumentId(std::string_view documentId);
  static std::string DocumentId();
};

}  // namespace tw::game
