// JSON to snapshot values and back: kinds, key order, number ranges and depth limits.
#include "common/data/json_value.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/data/abstract_data.hpp"
#include "common/data/field_binding.hpp"
#include "support/json_text.hpp"

namespace tw::common::json_value_test {

using Json = nlohmann::ordered_json;

// Covers conversion between JSON and the Snapshot and Value types in both directions. Reading
// keeps key order and the difference between whole and fractional numbers, and refuses input with
// no snapshot form or with too much nesting. Writing also accepts typed values, including data
// records, which come out as plain objects without a class name. Leaf can point to another Leaf,
// which gives the writer nested records and a cycle to deal with.
class Leaf : public AbstractData {
 public:
  float weight = 0.1f;
  std::shared_ptr<Leaf> next;
  TW_DATA_FIELDS(Leaf, AbstractData, weight, next)
};

TW_DATA_FIELDS_BINDING(Leaf)

TEST(JsonValue, MapsEveryJsonKind) {
  Snapshot snapshot = SnapshotFromJson(test_support::ParseJson(
      R"({"z": null, "s": "t", "b": true, "i": -3, "f": 2.5, "whole": 2.0, "l": [1, "a"],
          "o": {"y": 1, "x": 2}})"));
  std::vector<std::string> keys;
  for (const auto& [key, value] : snapshot) keys.push_back(key);
  // The keys are not in alphabetical order, so a sorting container anywhere on the way would fail
  // this check.
  EXPECT_EQ(keys, (std::vector<std::string>{"z", "s", "b", "i", "f", "whole", "l", "o"}));
  EXPECT_TRUE(snapshot.At("z").IsNull());
  EXPECT_EQ(snapshot.At("s"), Value("t"));
  EXPECT_EQ(snapshot.At("b"), Value(true));
  EXPECT_EQ(snapshot.At("i"), Value(int64_t{-3}));
  EXPECT_EQ(snapshot.At("f"), Value(2.5));
  EXPECT_TRUE(snapshot.At("whole").IsFloat()) << "a number written with a fraction";
  EXPECT_EQ(snapshot.At("l"), Value(Value::List{1, "a"}));
  EXPECT_EQ(snapshot.At("o").AsSnapshot().begin()->first, "y");
}

TEST(JsonValue, WholeNumbersBeyondTheSignedRangeBecomeFloatingNumbers) {
  EXPECT_EQ(ValueFromJson(test_support::ParseJson("9223372036854775807")), Value(INT64_MAX));
  Value big = ValueFromJson(test_support::ParseJson("18446744073709551615"));
  ASSERT_TRUE(big.IsFloat());
  // The value is 2^64 - 1, which a double rounds to 2^64. The literal rounds the same way, so
  // exact equality holds.
  EXPECT_EQ(big.AsFloat(), 18446744073709551615.0);
  // Only the JSON reader falls back to floating point; building a Value directly from an unsigned
  // number above INT64_MAX throws.
  EXPECT_THROW(Value(UINT64_MAX), std::out_of_range);
}

TEST(JsonValue, RefusesWhatHasNoSnapshotForm) {
  EXPECT_THROW(SnapshotFromJson(test_support::ParseJson("[1]")), JsonValueError);
  EXPECT_THROW(ValueFromJson(Json::binary({1, 2})), JsonValueError);
  std::string deep(kMaxJsonDepth + 5, '[');
  deep += std::string(kMaxJsonDepth + 5, ']');
  EXPECT_THROW(ValueFromJson(test_support::ParseJson(deep)), JsonValueError);
  // One level below the limit must still pass, so the depth guard does not reject legal input.
  std::string fits(kMaxJsonDepth - 1, '[');
  fits += std::string(kMaxJsonDepth - 1, ']');
  EXPECT_NO_THROW(ValueFromJson(test_support::ParseJson(fits)));
}

TEST(JsonValue, RoundTripsPlainValues) {
  auto json = test_support::ParseJson(R"({"a": [1, 2.5, "x", false, null, {"b": {}}], "c": -7})");
  EXPECT_EQ(SnapshotToJson(SnapshotFromJson(json)), json);
}

TEST(JsonValue, WritesTypedValuesInTheirPlainForm) {
  auto leaf = std::make_shared<Leaf>();
  leaf->next = std::make_shared<Leaf>();
  Snapshot snapshot{
      {"count", MakeTyped(int32_t{3})}, {"leaf", MakeTyped(leaf)}, {"nan", Value(std::nan(""))}};
  // The float 0.1f is written in its short form, not as the longer digits of its double value. NaN
  // has no JSON number, so it becomes null.
  EXPECT_EQ(SnapshotToJson(snapshot).dump(),
            R"({"count":3,"leaf":{"weight":0.1,"next":{"weight":0.1,"next":null}},"nan":null})");
}

TEST(JsonValue, ARecordThatHoldsItselfIsRefusedNotOverflowed) {
  auto leaf = std::make_shared<Leaf>();
  // Following next never ends here, so without a depth limit the writer would recurse until the
  // stack ran out.
  leaf->next = leaf;
  EXPECT_THROW(ValueToJson(MakeTyped(leaf)), JsonValueError);
  leaf->next.reset();  // break the cycle so the test does not leak
}

}  // namespace tw::common::json_value_test
