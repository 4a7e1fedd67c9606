// The saved game's fields, listed once in file order: the save file's writer and reader and the
// game model's conversion to and from its record all walk these lists (the record's, and its
// hero and item entries').
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/model/game_model.hpp"
#include "game/model/game_model_save.hpp"
#include "game/model/gold_text.hpp"

namespace tw::game {

// How a field is written to the file and read back (save_file.cpp has one writer and one reader
// per codec).
namespace save_codec {
struct Int {};       // a JSON integer; any whole number reads back
struct GoldText {};  // base-10 text; also read with white space, a "+", or as a JSON integer
struct Heroes {};    // the hero entries; empty slots are not written and read back empty
struct Items {};     // a hero's item entries; empty ones are not written and not read back
}  // namespace save_codec

template <typename TCodec, typename T>
struct SaveField {
  using Codec = TCodec;
  using Value = T;
  const char* key;
  T GameModelSave::*member;
  // From the live model into a new record.
  void (*store)(const GameModel& model, T& value);
  // From a read record into the model; null for a field that is written but not read back.
  void (*restore)(GameModel& model, const T& value);
};

// A field of a hero or item entry; entries are copied field by field into a new record.
template <typename TRecord, typename TCodec, typename T>
struct EntryField {
  using Codec = TCodec;
  using Value = T;
  const char* key;
  T TRecord::*member;
};

// A new saved field is one entry here (and its member in its record).
struct SaveFields {
 private:
  // Defined before their uses: their return types are deduced.
  using Heroes = std::vector<std::shared_ptr<HeroSaveData>>;
  using Items = std::vector<std::shared_ptr<HeroItemSaveData>>;

  static auto EntryFields(const HeroSaveData*) {
    return std::make_tuple(
        EntryField<HeroSaveData, save_codec::Int, int32_t>{"defId", &HeroSaveData::defId},
        EntryField<HeroSaveData, save_codec::Int, int32_t>{"level", &HeroSaveData::level},
        EntryField<HeroSaveData, save_codec::Items, Items>{"items", &HeroSaveData::items});
  }
  static auto EntryFields(const HeroItemSaveData*) {
    return std::make_tuple(
        EntryField<HeroItemSaveData, save_codec::Int, int32_t>{"defId", &HeroItemSaveData::defId},
        EntryField<HeroItemSaveData, save_codec::Int, int32_t>{"level", &HeroItemSaveData::level});
  }

  static auto All() {
    return std::make_tuple(
        // The saved board is not read back: there is one board.
        SaveField<save_codec::Int, int32_t>{
            "current_board", &GameModelSave::current_board,
            [](const GameModel& model, int32_t& value) { value = model.CurrentBoardId(); },
            nullptr},
        SaveField<save_codec::Int, int32_t>{
            "current_stage_def_id", &GameModelSave::current_stage_def_id,
            [](const GameModel& model, int32_t& value) { value = model.currentStageId_; },
            [](GameModel& model, const int32_t& value) { model.currentStageId_ = value; }},
        SaveField<save_codec::Int, int32_t>{
            "current_stage_index", &GameModelSave::current_stage_index,
            [](const GameModel& model, int32_t& value) { value = model.currentStageIndex_; },
            [](GameModel& model, const int32_t& value) { model.currentStageIndex_ = value; }},
        SaveField<save_codec::Int, int32_t>{
            "sum_of_max_stages_reached", &GameModelSave::sum_of_max_stages_reached,
            [](const GameModel& model, int32_t& value) { value = model.sumOfMaxStagesReached_; },
            [](GameModel& model, const int32_t& value) { model.sumOfMaxStagesReached_ = value; }},
        SaveField<save_codec::GoldText, std::string>{
            "gold_amount", &GameModelSave::gold_amount,
            [](const GameModel& model, std::string& value) { value = GoldText(model.goldAmount_); },
            [](GameModel& model, const std::string& value) {
              model.goldAmount_ = ParseGoldText(value).value_or(mpz_class(0));
            }},
        SaveField<save_codec::Int, int32_t>{
            "gem_amount", &GameModelSave::gem_amount,
            [](const GameModel& model, int32_t& value) { value = model.gemsAmount_; },
            [](GameModel& model, const int32_t& value) { model.gemsAmount_ = value; }},
        SaveField<save_codec::Heroes, Heroes>{
            "heroes", &GameModelSave::heroes,
            [](const GameModel& model, Heroes& value) { value = model.CopyHeroesForSave(); },
            [](GameModel& model, const Heroes& value) { model.ApplyHeroes(value); }});
  }

 public:
  // The record's fields.
  template <typename Visit>
  static void ForEach(Visit&& visit) {
    std::apply([&visit](const auto&... field) { (visit(field), ...); }, All());
  }
  // The fields of a hero entry (TEntry = HeroSaveData) or an item entry (HeroItemSaveData).
  template <typename TEntry, typename Visit>
  static void ForEachOf(Visit&& visit) {
    std::apply([&visit](const auto&... field) { (visit(field), ...); },
               EntryFields(static_cast<const TEntry*>(nullptr)));
  }
  // A copy of the entry's listed fields that shares nothing with it; empty item entries are
  // left out.
  template <typename TEntry>
  static std::shared_ptr<TEntry> CopyEntry(const TEntry& entry) {
    auto copy = std::make_shared<TEntry>();
    ForEachOf<TEntry>([&copy, &entry](const auto& field) {
      CopyValue((*copy).*field.member, entry.*field.member);
    });
    return copy;
  }

 private:
  static void CopyValue(int32_t& to, int32_t from) { to = from; }
  static void CopyValue(Items& to, const Items& from) {
    for (const auto& item : from)
      if (item) to.push_back(CopyEntry(*item));
  }
};

}  // namespace tw::game
