// The saved game: the record written to the save file, and the progress records it holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/backend/abstract_remote_data.hpp"
#include "common/backend/reference_path.hpp"
#include "common/data/abstract_data.hpp"
#include "game/type_module.hpp"

namespace tw::game {

// One item level of one hero; an item without a record has level 0.
class HeroItemSaveData : public common::AbstractData {
 public:
  int32_t defId = 0;
  int32_t level = 0;
  TW_DATA_FIELDS(HeroItemSaveData, common::AbstractData, defId, level)
};

// One hero the player has levelled; a hero without a record has level 1.
class HeroSaveData : public common::AbstractData {
 public:
  int32_t defId = 0;
  int32_t level = 1;
  // In the order the items were first set.
  std::vector<std::shared_ptr<HeroItemSaveData>> items;
  TW_DATA_FIELDS(HeroSaveData, common::AbstractData, defId, level, items)

  // The first item record with that id, or null.
  HeroItemSaveData* FindItem(int32_t itemDefId) const;
};

// The whole saved game. The file is written and read by the game model itself (save_file.hpp),
// not through a backend; the reference path names the record for backends that may hold it.
class GameModelSave : public common::AbstractRemoteData {
 public:
  // Slots a new record holds before any hero is recorded; they restore nothing.
  static constexpr size_t kNewRecordHeroSlots = 6;

  int32_t current_board = 1;
  int32_t current_stage_def_id = 1;
  int32_t current_stage_index = 1;
  int32_t sum_of_max_stages_reached = 0;
  std::string gold_amount = "0";
  int32_t gem_amount = 0;
  // Null entries are empty slots.
  std::vector<std::shared_ptr<HeroSaveData>> heroes =
      std::vector<std::shared_ptr<HeroSaveData>>(kNewRecordHeroSlots);
  TW_DATA_FIELDS(GameModelSave, common::AbstractRemoteData, current_board, current_stage_def_id,
                 current_stage_index, sum_of_max_stages_reached, gold_amount, gem_amount, heroes)
  TW_REFERENCE_PATH(GameModelSave, "game_save")
};

}  // namespace tw::game
