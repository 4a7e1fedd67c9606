// The lists of saved fields against the records they fill: every member a record publishes is
// saved, once and in the record's order; the writer writes exactly the listed keys, and entries
// are copied field by field.
#include "game/model/save_fields.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/model/save_file.hpp"

namespace tw::game::model_test {
namespace {

std::vector<std::string> ListedSaveKeys() {
  std::vector<std::string> keys;
  SaveFields::ForEach([&keys](const auto& field) { keys.emplace_back(field.key); });
  return keys;
}

template <typename TEntry>
std::vector<std::string> ListedEntryKeys() {
  std::vector<std::string> keys;
  SaveFields::ForEachOf<TEntry>([&keys](const auto& field) { keys.emplace_back(field.key); });
  return keys;
}

std::vector<std::string> PublishedNames(const common::FieldList& fields) {
  std::vector<std::string> names;
  for (const common::FieldInfo* field : fields) names.push_back(field->name());
  return names;
}

TEST(SaveFields, ListEveryPublishedMemberOfEachRecordInItsOrder) {
  EXPECT_EQ(ListedSaveKeys(), PublishedNames(GameModelSave::TwAllFields()));
  EXPECT_EQ(ListedEntryKeys<HeroSaveData>(), PublishedNames(HeroSaveData::TwAllFields()));
  EXPECT_EQ(ListedEntryKeys<HeroItemSaveData>(), PublishedNames(HeroItemSaveData::TwAllFields()));
}

TEST(SaveFields, AnEntryCopySharesNothingAndLeavesEmptyItemsOut) {
  HeroSaveData hero;
  hero.defId = 4;
  hero.level = 6;
  auto item = std::make_shared<HeroItemSaveData>();
  item->defId = 40;
  item->level = 2;
  hero.items = {nullptr, item};
  std::shared_ptr<HeroSaveData> copy = SaveFields::CopyEntry(hero);
  EXPECT_EQ(copy->defId, 4);
  EXPECT_EQ(copy->level, 6);
  ASSERT_EQ(copy->items.size(), 1u);
  EXPECT_NE(copy->items[0], item);
  EXPECT_EQ(copy->items[0]->defId, 40);
  EXPECT_EQ(copy->items[0]->level, 2);
}

TEST(SaveFields, TheWriterWritesTheListedKeysInListOrder) {
  std::vector<std::string> written;
  auto json = nlohmann::ordered_json::parse(SaveFileText(GameModelSave{}));
  for (const auto& [key, value] : json.items()) written.push_back(key);
  EXPECT_EQ(written, ListedSaveKeys());
}

TEST(SaveFields, EachFieldIsReadBackFromItsKey) {
  // Every field given a value other than the new record's: each must come back.
  GameModelSave save;
  save.current_board = 7;
  save.current_stage_def_id = 8;
  save.current_stage_index = 9;
  save.sum_of_max_stages_reached = 10;
  save.gold_amount = "-11";
  save.gem_amount = 12;
  auto hero = std::make_shared<HeroSaveData>();
  hero->defId = 13;
  save.heroes = {hero};
  std::string text = SaveFileText(save);
  std::vector<std::string> badFields;
  auto read = ReadSaveFileText(text, &badFields);
  EXPECT_TRUE(badFields.empty());
  EXPECT_EQ(SaveFileText(*read), text);
  EXPECT_NE(SaveFileText(GameModelSave{}), text);
}

}  // namespace
}  // namespace tw::game::model_test
