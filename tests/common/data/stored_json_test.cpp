// The local store's typed JSON form: classes, typed fields and strict reading.
#include "common/data/stored_json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/data/abstract_data.hpp"
#include "common/data/field_binding.hpp"
#include "common/data/json_value.hpp"
#include "support/json_text.hpp"

namespace tw::common::stored_json_test {

using Json = nlohmann::ordered_json;

// Tests the typed JSON form used for local storage, where each data object is written as a class
// name plus a map of fields. EncodeData writes that form, and DecodeData creates the named class
// and fills its fields, returning null and an error text when something does not match. Save
// gathers the field kinds to cover: numbers, text, lists, optionals, dictionaries and shared
// objects. RareItem stands in lists of Item, to show that an element's real class survives.
class Item : public AbstractData {
 public:
  int32_t defId = 0;
  int32_t level = 0;
  TW_DATA_FIELDS(Item, AbstractData, defId, level)
};

TW_DATA_FIELDS_BINDING(Item)

class RareItem : public Item {
 public:
  std::string glow = "blue";
  TW_DATA_FIELDS(RareItem, Item, glow)
};

TW_DATA_FIELDS_BINDING(RareItem)

class Save : public AbstractData {
 public:
  int64_t big = 0;
  float ratio = 0;
  double precise = 0;
  bool flag = false;
  std::string gold = "0";
  std::vector<std::shared_ptr<Item>> items;
  std::optional<std::vector<int32_t>> maybe;
  Dictionary<std::shared_ptr<Item>> byName;
  std::shared_ptr<Item> favourite;
  TW_DATA_FIELDS(Save, AbstractData, big, ratio, precise, flag, gold, items, maybe, byName,
                 favourite)
};

TW_DATA_FIELDS_BINDING(Save)

std::shared_ptr<Save> Decode(const Json& json, std::string& error) {
  // A null result from DecodeData passes through the cast as null, so callers check one pointer
  // and read the error text for the reason.
  return std::dynamic_pointer_cast<Save>(DecodeData(json, error));
}

TEST(StoredJson, RoundTripsEveryFieldWithItsClass) {
  Save save;
  save.big = INT64_MIN;
  save.ratio = 0.1f;
  save.precise = 1.0 / 3.0;
  save.flag = true;
  // Thirty digits are far beyond 64 bits; the field is text, so the digits come back unchanged.
  save.gold = "-123456789012345678901234567890";
  auto rare = std::make_shared<RareItem>();
  rare->defId = 2;
  rare->glow = "gold";
  // The list mixes an Item and a RareItem behind the same pointer type. The class name stored with
  // each element is what lets the reader rebuild the right one.
  save.items = {std::make_shared<Item>(), rare};
  save.maybe = std::vector<int32_t>{4};
  save.byName.Set("r", rare);

  Json json = EncodeData(save);
  EXPECT_EQ(json["class"], "tw::common::stored_json_test::Save");
  // The float is written as 0.1 and must still read back as exactly 0.1f further down, so the
  // short form loses nothing.
  EXPECT_EQ(json["fields"]["ratio"].dump(), "0.1");
  EXPECT_EQ(json["fields"]["items"][1]["class"], "tw::common::stored_json_test::RareItem");

  std::string error;
  // Going through CBOR, a binary format, shows that the encoded tree does not depend on being
  // written as JSON text.
  auto back = Decode(test_support::CborRoundTrip(json), error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->big, INT64_MIN);
  EXPECT_EQ(back->ratio, 0.1f);
  EXPECT_EQ(back->precise, 1.0 / 3.0);
  EXPECT_TRUE(back->flag);
  EXPECT_EQ(back->gold, save.gold);
  ASSERT_EQ(back->items.size(), 2u);
  auto* restoredRare = dynamic_cast<RareItem*>(back->items[1].get());
  ASSERT_NE(restoredRare, nullptr) << "the element keeps its own class";
  EXPECT_EQ(restoredRare->glow, "gold");
  EXPECT_EQ(restoredRare->defId, 2);
  EXPECT_EQ(back->maybe, save.maybe);
  // favourite was never set, so a null object pointer has to survive the trip as null.
  EXPECT_EQ(back->favourite, nullptr);
  EXPECT_NE(dynamic_cast<RareItem*>(back->byName.At("r").get()), nullptr);
}

TEST(StoredJson, KeepsNonFiniteNumbers) {
  Save save;
  save.ratio = std::numeric_limits<float>::infinity();
  save.precise = std::nan("");
  std::string error;
  // JSON text has no infinity or NaN, and nlohmann's dump writes such numbers as null. Passing
  // through text here therefore proves that the encoder stores them in another form.
  auto back = Decode(test_support::ParseJson(EncodeData(save).dump()), error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_TRUE(std::isinf(back->ratio));
  EXPECT_TRUE(std::isnan(back->precise));
}

TEST(StoredJson, FieldsTheStoreLacksKeepTheirInitialValue) {
  std::string error;
  // Two kinds of mismatch are tolerated: retired_field has no member and is skipped, while members
  // missing from the text keep their defaults. This lets old stored data load after a class gains
  // or loses fields.
  auto back = Decode(test_support::ParseJson(R"({"class": "tw::common::stored_json_test::Save",
                      "fields": {"gold": "5", "retired_field": 1}})"),
                     error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->gold, "5");
  EXPECT_FALSE(back->maybe.has_value());
}

struct BadCase {
  const char* json;
  const char* error;
};

// GoogleTest finds this by argument-dependent lookup and prints the JSON text for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const BadCase& bad, std::ostream* out) { *out << bad.json; }

class StoredJsonRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(StoredJsonRefuses, NamingWhatWasWrong) {
  std::string error;
  EXPECT_EQ(DecodeData(test_support::ParseJson(GetParam().json), error), nullptr);
  // The error is compared in full, so the class, field and index prefixes in the messages are part
  // of what callers can rely on.
  EXPECT_EQ(error, GetParam().error);
}

// Reading is strict about type and range: 1 is not taken as a bool, 4294967296 is 2^32 and does
// not fit an int32_t, and 1e300 exceeds the largest float, about 3.4e38. In the items case the
// stored class exists but does not derive from Item, and the message adds the element index [0].
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredJsonRefuses,
    ::testing::Values(
        BadCase{R"([1])", "expected a stored data object ({\"class\": ..., \"fields\": {...}})"},
        BadCase{R"({"class": "no::Such", "fields": {}})", "unknown data class no::Such"},
        BadCase{R"({"class": "tw::common::stored_json_test::Save", "fields": {"flag": 1}})",
                "tw::common::stored_json_test::Save.flag: expected a bool, found number 1"},
        BadCase{R"({"class": "tw::common::stored_json_test::Item",
                    "fields": {"level": 4294967296}})",
                "tw::common::stored_json_test::Item.level: expected a 32-bit integer, found "
                "number 4294967296"},
        BadCase{R"({"class": "tw::common::stored_json_test::Save",
                    "fields": {"ratio": 1e300}})",
                "tw::common::stored_json_test::Save.ratio: expected a 32-bit float, found number "
                "1e+300"},
        BadCase{R"({"class": "tw::common::stored_json_test::Save",
                    "fields": {"items": [{"class": "tw::common::stored_json_test::Save",
                                          "fields": {}}]}})",
                "tw::common::stored_json_test::Save.items: [0]: stored "
                "tw::common::stored_json_test::Save is not a tw::common::stored_json_test::Item"},
        BadCase{R"({"class": "tw::common::stored_json_test::Save",
                    "fields": {"byName": []}})",
                "tw::common::stored_json_test::Save.byName: expected an object, found array"}));

}  // namespace tw::common::stored_json_test
