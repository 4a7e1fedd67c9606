// Ordered maps (snapshots, dictionaries) and serializable dictionaries: their two-list form and
// binding.
#include "common/data/ordered_map.hpp"

#include <gtest/gtest.h>

#include "common/data/abstract_data.hpp"
#include "common/data/field_binding.hpp"
#include "common/data/serializable_dictionary.hpp"

namespace tw::common::ordered_map_test {

// Tests a map that remembers insertion order, and the serializable dictionary with the same entry
// interface. The dictionary mirrors its entries into a key list and a value list before saving and
// rebuilds itself from them after loading, reporting lists that do not pair up. The last test
// binds one as a field of a data class.
TEST(OrderedMap, KeepsInsertionOrderAndReplacesInPlace) {
  OrderedMap<std::string, int> map{{"b", 1}, {"a", 2}};
  map.Set("c", 3);
  map.Set("b", 10);
  EXPECT_FALSE(map.Insert("a", 99));
  EXPECT_EQ(map.entries(),
            (std::vector<std::pair<std::string, int>>{{"b", 10}, {"a", 2}, {"c", 3}}));
  EXPECT_TRUE(map.Erase("b"));
  EXPECT_FALSE(map.Erase("b"));
  // Erasing b shifts a from position 1 to 0 and c from 2 to 1. An index not updated to match would
  // return the wrong entry or none.
  EXPECT_EQ(map.At("c"), 3) << "the index follows entries that moved";
  EXPECT_EQ(map.Find(std::string_view("a")), &map.entries()[0].second);
  EXPECT_EQ(map.Find("B"), nullptr) << "keys are case-sensitive";
  EXPECT_THROW(map.At("zz"), std::out_of_range);
  // A missing key is first added with the value 0, and the addition then makes it 4.
  map["d"] += 4;
  EXPECT_EQ(map.At("d"), 4);
}

TEST(SerializableDictionary, MirrorsIntoTwoListsAndBack) {
  SerializableDictionary<std::string, int> sounds{{"hit", 1}, {"coin", 2}};
  sounds.OnBeforeSerialize();
  EXPECT_EQ(sounds.storedKeys(), (std::vector<std::string>{"hit", "coin"}));
  EXPECT_EQ(sounds.storedValues(), (std::vector<int>{1, 2}));

  SerializableDictionary<std::string, int> loaded;
  loaded.storedKeys() = sounds.storedKeys();
  loaded.storedValues() = sounds.storedValues();
  // Rebuilding replaces the contents, so this entry must be gone afterwards for the two
  // dictionaries to compare equal.
  loaded.Set("stale", 0);
  EXPECT_TRUE(loaded.OnAfterDeserialize());
  EXPECT_EQ(loaded, sounds);
}

TEST(SerializableDictionary, ReportsListsThatDoNotPair) {
  SerializableDictionary<std::string, int> loaded;
  loaded.storedKeys() = {"a", "b", "a"};
  loaded.storedValues() = {1, 2, 3};
  std::string error;
  EXPECT_FALSE(loaded.OnAfterDeserialize(&error));
  EXPECT_EQ(error, "stored key at index 2 repeats");
  // The first of two equal keys wins: a keeps 1, and the 3 at index 2 is dropped.
  EXPECT_EQ(loaded.At("a"), 1);

  loaded.storedValues() = {1};
  EXPECT_FALSE(loaded.OnAfterDeserialize(&error));
  EXPECT_EQ(error, "stored keys and values differ in length (3 keys, 1 values)");
  // The stored keys still number three from above. Only the pairs both lists can supply are kept,
  // here a alone.
  EXPECT_EQ(loaded.size(), 1u);
}

class SoundTable : public AbstractData {
 public:
  SerializableDictionary<std::string, int32_t> sounds;
  TW_DATA_FIELDS(SoundTable, AbstractData, sounds)
};

TW_DATA_FIELDS_BINDING(SoundTable)

TEST(SerializableDictionary, BindsFromANestedSnapshotLikeAnyDictionary) {
  SoundTable table;
  // Binding converts the text "2" to the field's int32_t value type.
  table.BindFromSnapshot(Snapshot{{"sounds", Snapshot{{"hit", 1}, {"coin", "2"}}}});
  EXPECT_EQ(table.sounds.entries(),
            (std::vector<std::pair<std::string, int32_t>>{{"hit", 1}, {"coin", 2}}));
  SoundTable copy;
  copy.BindFromSnapshot(table.GetSnapshot());
  EXPECT_EQ(copy.sounds, table.sounds);
}

}  // namespace tw::common::ordered_map_test
