// Writing and reading the save file's JSON text.
#include "game/model/save_file.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <utility>

#include "common/data/stored_json.hpp"
#include "game/model/gold_text.hpp"
#include "game/model/save_fields.hpp"
#include "platform/database/json_document.hpp"

namespace tw::game {
namespace {

using Json = nlohmann::ordered_json;

// One saved field's JSON, by its codec.
Json FieldJson(save_codec::Int, int32_t value) { return value; }
Json FieldJson(save_codec::GoldText, const std::string& value) { return value; }
Json FieldJson(save_codec::Heroes, const std::vector<std::shared_ptr<HeroSaveData>>& heroes);
Json FieldJson(save_codec::Items, const std::vector<std::shared_ptr<HeroItemSaveData>>& items);

template <typename TEntry>
Json EntryJson(const TEntry& entry) {
  Json json = Json::object();
  SaveFields::ForEachOf<TEntry>([&json, &entry](const auto& field) {
    using Codec = typename std::remove_cvref_t<decltype(field)>::Codec;
    json[field.key] = FieldJson(Codec{}, entry.*field.member);
  });
  return json;
}

// Entries in order, the empty ones left out.
template <typename TEntry>
Json EntriesJson(const std::vector<std::shared_ptr<TEntry>>& entries) {
  Json json = Json::array();
  for (const auto& entry : entries)
    if (entry) json.push_back(EntryJson(*entry));
  return json;
}

Json FieldJson(save_codec::Heroes, const std::vector<std::shared_ptr<HeroSaveData>>& heroes) {
  return EntriesJson(heroes);
}
Json FieldJson(save_codec::Items, const std::vector<std::shared_ptr<HeroItemSaveData>>& items) {
  return EntriesJson(items);
}

// The member `key` of `object`, or null when it is absent or null.
const Json* Member(const Json& object, const char* key) {
  // The returned pointer points into the parsed document, so it must not outlive the root that
  // ReadSaveFileText holds.
  auto found = object.find(key);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

// Collects the fields that cannot be read; each keeps its new-record value.
class FieldReader {
 public:
  explicit FieldReader(std::vector<std::string>* badFields) : badFields_(badFields) {}

  void Refuse(const std::string& where, const std::string& problem) {
    if (badFields_ != nullptr) badFields_->push_back(where + ": " + problem);
  }

  // Whole numbers are accepted however written: 3, 3.0 and 3e0 are the same level.
  void ReadInt(const Json& object, const char* key, const std::string& where, int32_t& out) {
    const Json* value = Member(object, key);
    if (value == nullptr) return;
    std::string problem;
    if (common::DecodeStoredInt32(*value, out, problem)) return;
    if (value->is_number_float()) {
      double number = value->get<double>();
      if (std::trunc(number) == number && number >= std::numeric_limits<int32_t>::min() &&
          number <= std::numeric_limits<int32_t>::max()) {
        out = static_cast<int32_t>(number);
        return;
      }
    }
    Refuse(where + key, problem);
  }

  const Json* ReadArray(const Json& object, const char* key, const std::string& where) {
    const Json* value = Member(object, key);
    if (value == nullptr || value->is_array()) return value;
    Refuse(where + key, std::string("expected an array, found ") + value->type_name());
    return nullptr;
  }

  // Null for an empty entry and for one that is not an object.
  const Json* EntryObject(const Json& entry, const std::string& where) {
    if (entry.is_null()) return nullptr;
    if (!entry.is_object()) {
      Refuse(where, std::string("expected an object, found ") + entry.type_name());
      return nullptr;
    }
    return entry.contains("defId") ? &entry : nullptr;
  }

  // A hero or item entry: a new one overwritten by the keys it holds; null when it is empty.
  template <typename TEntry>
  std::shared_ptr<TEntry> ReadEntry(const Json& entry, const std::string& where) {
    const Json* object = EntryObject(entry, where);
    if (object == nullptr) return nullptr;
    auto read = std::make_shared<TEntry>();
    SaveFields::ForEachOf<TEntry>([&](const auto& field) {
      using Codec = typename std::remove_cvref_t<decltype(field)>::Codec;
      Read(Codec{}, *object, field.key, where + ".", (*read).*field.member);
    });
    return read;
  }

  // Each entry of the array at `key`, by its place; empty ones are kept only when asked.
  template <typename TEntry>
  void ReadEntries(const Json& object, const char* key, const std::string& where, bool keepEmpty,
                   std::vector<std::shared_ptr<TEntry>>& out) {
    const Json* entries = ReadArray(object, key, where);
    if (entries == nullptr) return;
    out.clear();
    for (size_t i = 0; i < entries->size(); ++i) {
      auto entry = ReadEntry<TEntry>((*entries)[i], where + key + "[" + std::to_string(i) + "]");
      if (entry || keepEmpty) out.push_back(std::move(entry));
    }
  }

  void Read(save_codec::Int, const Json& object, const char* key, const std::string& where,
            int32_t& out) {
    ReadInt(object, key, where, out);
  }

  // Gold written by hand may carry white space around it, a "+", or be a plain JSON integer.
  void Read(save_codec::GoldText, const Json& root, const char* key, const std::string& /*where*/,
            std::string& out) {
    const Json* gold = Member(root, key);
    if (gold == nullptr) return;
    if (gold->is_number_integer()) {
      out = gold->dump();
      return;
    }
    if (!gold->is_string()) {
      Refuse(key,
             std::string("expected a string, found ") + gold->type_name() + " " + gold->dump());
      return;
    }
    const auto& text = gold->get_ref<const std::string&>();
    std::string_view trimmed = text;
    constexpr std::string_view kSpace = " \t\r\n";
    trimmed.remove_prefix(std::min(trimmed.find_first_not_of(kSpace), trimmed.size()));
    trimmed.remove_suffix(trimmed.size() - (trimmed.find_last_not_of(kSpace) + 1));
    if (trimmed.starts_with('+') && !trimmed.substr(1).starts_with('-')) trimmed.remove_prefix(1);
    if (std::optional<mpz_class> amount = ParseGoldText(trimmed)) {
      out = GoldText(*amount);
      return;
    }
    Refuse(key, "\"" + text + "\" is not a base-10 integer");
  }

  // Hero slots keep their places, the empty ones too.
  void Read(save_codec::Heroes, const Json& object, const char* key, const std::string& where,
            std::vector<std::shared_ptr<HeroSaveData>>& out) {
    ReadEntries(object, key, where, true, out);
  }
  void Read(save_codec::Items, const Json& object, const char* key, const std::string& where,
            std::vector<std::shared_ptr<HeroItemSaveData>>& out) {
    ReadEntries(object, key, where, false, out);
  }

 private:
  std::vector<std::string>* badFields_;
};

}  // namespace

std::string SaveFileText(const GameModelSave& save) {
  Json root = Json::object();
  SaveFields::ForEach([&root, &save](const auto& field) {
    using Codec = typename std::remove_cvref_t<decltype(field)>::Codec;
    root[field.key] = FieldJson(Codec{}, save.*field.member);
  });
  return root.dump();
}

std::shared_ptr<GameModelSave> ReadSaveFileText(std::string_view text,
                                                std::vector<std::string>* badFields) {
  Json root;
  try {
    root = platform::ParseWholeJson(text);
  } catch (const platform::JsonTextError& error) {
    throw SaveFileError("not JSON: " + std::string(error.what()));
  }
  if (!root.is_object())
    throw SaveFileError(std::string("expected a JSON object, found ") + root.type_name());
  FieldReader reader(badFields);
  auto save = std::make_shared<GameModelSave>();
  SaveFields::ForEach([&reader, &root, &save](const auto& field) {
    using Codec = typename std::remove_cvref_t<decltype(field)>::Codec;
    reader.Read(Codec{}, root, field.key, "", (*save).*field.member);
  });
  return save;
}

}  // namespace tw::game
