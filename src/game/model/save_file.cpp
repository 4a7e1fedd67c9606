// Writing and reading the save file's JSON text.
#include "game/model/save_file.hpp"

#include <nlohmann/json.hpp>

#include <utility>

#include "common/data/stored_json.hpp"
#include "game/model/gold_text.hpp"

namespace tw::game {
namespace {

using Json = nlohmann::ordered_json;

Json ItemJson(const HeroItemSaveData& item) {
  // The ordered JSON type keeps keys in insertion order, so the order of these assignments is the
  // key order in the file.
  Json json = Json::object();
  json["defId"] = item.defId;
  json["level"] = item.level;
  return json;
}

Json HeroJson(const HeroSaveData& hero) {
  Json items = Json::array();
  // Null items are dropped, so the written array can be shorter than the record's list.
  for (const auto& item : hero.items)
    if (item) items.push_back(ItemJson(*item));
  Json json = Json::object();
  json["defId"] = hero.defId;
  json["level"] = hero.level;
  json["items"] = std::move(items);
  return json;
}

// Throws instead of returning, so a caller needs no return after it and the first problem found
// ends the whole read.
[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
  throw SaveFileError(where + ": " + problem);
}

// The member `key` of `object`, or null when it is absent or null.
const Json* Member(const Json& object, const char* key) {
  // The returned pointer points into the parsed document, so it must not outlive the root that
  // ReadSaveFileText holds.
  auto found = object.find(key);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

// An absent or null key returns before `out` is touched, which is how the record's initial values
// survive. `where` is the path up to the key and brings its own trailing dot, as in "heroes[1].";
// top-level fields pass an empty one.
void ReadInt(const Json& object, const char* key, const std::string& where, int32_t& out) {
  const Json* value = Member(object, key);
  if (value == nullptr) return;
  std::string problem;
  if (!common::DecodeStoredInt32(*value, out, problem)) Fail(where + key, problem);
}

// Null means the key is absent or null, which callers can tell apart from an empty array.
const Json* ReadArray(const Json& object, const char* key, const std::string& where) {
  const Json* value = Member(object, key);
  if (value != nullptr && !value->is_array())
    Fail(where + key, std::string("expected an array, found ") + value->type_name());
  return value;
}

// Null for an empty entry.
const Json* EntryObject(const Json& entry, const std::string& where) {
  if (entry.is_null()) return nullptr;
  if (!entry.is_object()) Fail(where, std::string("expected an object, found ") + entry.type_name());
  // Only the presence of the key is tested here; its value is left to ReadInt.
  return entry.contains("defId") ? &entry : nullptr;
}

std::shared_ptr<HeroItemSaveData> ReadItem(const Json& entry, const std::string& where) {
  const Json* object = EntryObject(entry, where);
  if (object == nullptr) return nullptr;
  auto item = std::make_shared<HeroItemSaveData>();
  ReadInt(*object, "defId", where + ".", item->defId);
  ReadInt(*object, "level", where + ".", item->level);
  return item;
}

std::shared_ptr<HeroSaveData> ReadHero(const Json& entry, const std::string& where) {
  const Json* object = EntryObject(entry, where);
  if (object == nullptr) return nullptr;
  auto hero = std::make_shared<HeroSaveData>();
  ReadInt(*object, "defId", where + ".", hero->defId);
  ReadInt(*object, "level", where + ".", hero->level);
  if (const Json* items = ReadArray(*object, "items", where + ".")) {
    // The index counts the file's entries, empty ones included, so a path such as
    // "heroes[2].items[0].level" points at the real position in the text.
    for (size_t i = 0; i < items->size(); ++i) {
      auto item = ReadItem((*items)[i], where + ".items[" + std::to_string(i) + "]");
      // Empty item entries are left out, unlike empty hero entries, which ReadSaveFileText keeps
      // as null slots.
      if (item) hero->items.push_back(std::move(item));
    }
  }
  return hero;
}

void ReadGold(const Json& root, GameModelSave& save) {
  const Json* gold = Member(root, "gold_amount");
  if (gold == nullptr) return;
  // This check has to come before get_ref, which throws the library's own exception for any other
  // type, and nothing here would turn that into a SaveFileError.
  if (!gold->is_string())
    Fail("gold_amount", std::string("expected a string, found ") + gold->type_name() + " " +
                            gold->dump());
  const auto& text = gold->get_ref<const std::string&>();
  // The parsed number serves only as a check; the record keeps the text as written, so "007" stays
  // "007".
  if (!ParseGoldText(text)) Fail("gold_amount", "\"" + text + "\" is not a base-10 integer");
  save.gold_amount = text;
}

}  // namespace

std::string SaveFileText(const GameModelSave& save) {
  Json heroes = Json::array();
  for (const auto& hero : save.heroes)
    if (hero) heroes.push_back(HeroJson(*hero));
  Json root = Json::object();
  root["current_board"] = save.current_board;
  root["current_stage_def_id"] = save.current_stage_def_id;
  root["current_stage_index"] = save.current_stage_index;
  root["sum_of_max_stages_reached"] = save.sum_of_max_stages_reached;
  root["gold_amount"] = save.gold_amount;
  root["gem_amount"] = save.gem_amount;
  root["heroes"] = std::move(heroes);
  // Without an indent argument, dump puts everything on one line.
  return root.dump();
}

std::shared_ptr<GameModelSave> ReadSaveFileText(std::string_view text) {
  Json root;
  try {
    // The text must be a single JSON value to its end; anything but white space after it is a
    // syntax error.
    root = Json::parse(text);
  } catch (const Json::exception& error) {
    // Syntax errors and numbers beyond a double alike. The library's text starts with its own
    // error code in brackets; the rest says where.
    std::string_view reason = error.what();
    if (size_t codeEnd = reason.find("] "); !reason.empty() && reason.front() == '[' &&
                                            codeEnd != std::string_view::npos)
      reason.remove_prefix(codeEnd + 2);
    throw SaveFileError("not JSON: " + std::string(reason));
  }
  // Without this check a bare array would find no members and read as a new record.
  if (!root.is_object())
    throw SaveFileError(std::string("expected a JSON object, found ") + root.type_name());
  auto save = std::make_shared<GameModelSave>();
  ReadInt(root, "current_board", "", save->current_board);
  ReadInt(root, "current_stage_def_id", "", save->current_stage_def_id);
  ReadInt(root, "current_stage_index", "", save->current_stage_index);
  ReadInt(root, "sum_of_max_stages_reached", "", save->sum_of_max_stages_reached);
  ReadGold(root, *save);
  ReadInt(root, "gem_amount", "", save->gem_amount);
  if (const Json* heroes = ReadArray(root, "heroes", "")) {
    // A new record starts with empty slots; clearing them makes the list match the file entry for
    // entry. When the key is absent the slots stay.
    save->heroes.clear();
    for (size_t i = 0; i < heroes->size(); ++i)
      save->heroes.push_back(ReadHero((*heroes)[i], "heroes[" + std::to_string(i) + "]"));
  }
  return save;
}

}  // namespace tw::game
