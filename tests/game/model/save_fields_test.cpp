// The list of saved fields against the record it fills: every member the record publishes is
// saved, once and in the record's order, and the writer writes exactly the listed keys.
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

TEST(SaveFields, ListEveryPublishedMemberOfTheRecordInItsOrder) {
  std::vector<std::string> published;
  for (const common::FieldInfo* field : GameModelSave::TwAllFields())
    published.push_back(field->name());
  EXPECT_EQ(ListedSaveKeys(), published);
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
