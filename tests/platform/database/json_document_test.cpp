// Parsing outside JSON: order kept, depth limited, errors located.
#include "platform/database/json_document.hpp"

#include <gtest/gtest.h>

namespace tw::platform {
namespace {

// ParseJsonDocument returns either a value that keeps key order or an error text with a line and
// column. The nesting limit counts brackets outside strings.
TEST(JsonDocument, KeepsTheOrderOfKeys) {
  auto parsed = ParseJsonDocument(R"({"z": 1, "a": {"y": 2, "b": 3}})");
  ASSERT_TRUE(parsed.value.has_value()) << parsed.error;
  EXPECT_EQ(parsed.value->dump(), R"({"z":1,"a":{"y":2,"b":3}})");
}

TEST(JsonDocument, LimitsNestingButNotBracketsInsideTexts) {
  EXPECT_TRUE(ParseJsonDocument("[[[1]]]", 3).value.has_value());
  auto tooDeep = ParseJsonDocument("[\n [[[1]]]]", 3);
  EXPECT_FALSE(tooDeep.value.has_value());
  EXPECT_EQ(tooDeep.error, "nesting goes deeper than 3 levels at line 2, column 4");
  // The escaped quote must not end the string, or the brackets behind it would count.
  EXPECT_TRUE(ParseJsonDocument(R"(["[[[[\"[[[["])", 3).value.has_value());
}

TEST(JsonDocument, ReportsWhereTheTextStopsBeingJson) {
  // Column 10 is the brace found where "e" was due.
  auto parsed = ParseJsonDocument("{\"a\": tru}");
  EXPECT_FALSE(parsed.value.has_value());
  EXPECT_TRUE(parsed.error.starts_with("parse error at line 1, column 10")) << parsed.error;
}

}  // namespace
}  // namespace tw::platform
