// simdjson's document to snapshot values against the JSON library's path, on tricky documents
// and on the shipped database.
#include "common/data/parsed_json_value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tw/build_info.hpp>
#include <utility>
#include <vector>

#include "common/data/json_value.hpp"
#include "platform/database/json_document.hpp"
#include "platform/database/parsed_node.hpp"

namespace tw::common::parsed_json_value_test {

// Gives depth pairs of brackets around nothing, so Nested(2) is "[[]]". The depth must not be
// negative, as it becomes an unsigned length.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Parsed both ways, the text gives the same snapshot, or both refuse it; a few texts the library
// accepts are left to it (`leftToTheLibrary`), which the database's load then parses.
void ExpectSameAsTheLibrary(const std::string& text, bool leftToTheLibrary = false) {
  // Many texts share one loop, so the trace names the one that failed. It is cut because the
  // nested documents run to more than 500 characters.
  SCOPED_TRACE(text.size() > 200 ? text.substr(0, 200) + "..." : text);
  platform::ParsedJson library = platform::ParseJsonDocument(text);
  auto fast = platform::ParseDocumentFast(text, platform::kMaxJsonDepth);
  // The library's verdict comes first: if it refuses the text, there are no values to compare and
  // a refusal is all that is asked of the fast parser.
  if (!library.value) {
    EXPECT_EQ(fast, nullptr) << "the library refuses it: " << library.error;
    return;
  }
  if (!fast) {
    // The library's path takes it; it must be one the fast parser is known to leave.
    EXPECT_TRUE(leftToTheLibrary) << "the fast parser refuses a document the library accepts";
    return;
  }
  // The exception is checked in both directions. Once the fast parser accepts a text marked as
  // left to the library, this fails and the mark has to go.
  EXPECT_FALSE(leftToTheLibrary) << "the fast parser now takes it";
  EXPECT_EQ(ValueFromParsedJson(fast->root), ValueFromJson(*library.value));
  EXPECT_EQ(platform::ParsedToJson(fast->root), *library.value);
  // Both snapshot functions throw JsonValueError for a root that is not an object, so arrays and
  // bare values stop at the comparisons above.
  if (library.value->is_object()) {
    EXPECT_EQ(SnapshotFromParsedJson(fast->root), SnapshotFromJson(*library.value));
  }
}

TEST(ParsedJsonValue, GivesTheLibrarysValuesOnTrickyDocuments) {
  // Raw literals pass their backslash escapes on to the parsers, while the ordinary ones put the
  // bytes themselves into the text. The two cases with an embedded zero byte give their length,
  // since a string built from a plain literal ends at the first zero: the first would shrink from
  // 10 bytes to the valid 8-byte {"a": 1}.
  const std::string cases[] = {
      R"({"z": null, "s": "t", "b": true, "f": false, "i": -3, "d": 2.5, "whole": 2.0})",
      R"({"b": 1, "a": 2, "c": {"y": [], "x": {}}, "e": [[], [{}], [[[1]]]]})",
      R"({"a": 1, "b": 2, "a": 3})",
      R"({"a": {"x": 1}, "a": [2], "b": {"k": 1, "k": {"deep": true}}})",
      R"(["\u00e9\u4e2d\ud83d\ude00", "\"\\\/\b\f\n\r\t", "\u0000inside", "caf\u00c3\u00a9"])",
      "[\"\xC3\xA9 raw \xF0\x9F\x98\x80\"]",
      R"([9223372036854775807, -9223372036854775808, 9223372036854775808, 18446744073709551615])",
      R"([1e400])",
      R"([-1e400])",
      R"([1e-400, -1e-400])",
      R"([0, -0, 0.0, -0.0, -0e0, 1E2, 1e+2, 1.5e-3, 1e-5, 5e-324])",
      R"([0.1, 2.2250738585072014e-308, 1.7976931348623157e308, 4.9e-324, 3.141592653589793238])",
      R"({})",
      R"([])",
      R"("just text")",
      R"(42)",
      "null",
      " \t\r\n{\"spaced\" : [ 1 , 2 ] }\n ",
      Nested(256),
      Nested(257),
      // Malformed: both refuse.
      "",
      "{",
      R"({"a": 1,})",
      R"([1, 2,])",
      R"({"a" 1})",
      R"({'a': 1})",
      R"({"a": 01})",
      R"({"a": 1.})",
      R"({"a": .5})",
      R"({"a": +1})",
      R"({"a": NaN})",
      R"({"a": tru})",
      R"({"a": 1} {"b": 2})",
      R"({"a": 1} x)",
      R"(["\ud800"])",
      R"(["\udc00"])",
      R"(["\x41"])",
      R"(["\u12"])",
      "[\"tab\tinside\"]",
      "[\"\xC3\x28 ill-formed\"]",
      "[\"\xFF\"]",
      std::string("{\"a\": 1}\0{", 10),
      std::string("[\"a\0b\"]", 7),
      "// comment\n{}",
  };
  for (const auto& text : cases) ExpectSameAsTheLibrary(text);
  // Whole numbers beyond 64 bits and a leading byte order mark.
  for (const std::string text :
       {"[18446744073709551616]", "[-9223372036854775809]", "[123456789012345678901234567890]",
        "\xEF\xBB\xBF{\"after a byte order mark\": 1}"})
    ExpectSameAsTheLibrary(text, true);
}

TEST(ParsedJsonValue, NumbersKeepTheirKinds) {
  // 9223372036854775808 is one past the int64_t maximum, so it has to arrive as a float; as a
  // power of two it is still exact.
  auto fast = platform::ParseDocumentFast(R"([-0, 7, 9223372036854775808, 2.0, -0.0])",
                                          platform::kMaxJsonDepth);
  ASSERT_NE(fast, nullptr);
  const Value value = ValueFromParsedJson(fast->root);
  const Value::List& list = value.AsList();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_TRUE(list[0].IsInteger());
  // An integer has no negative zero, so the sign of -0 is lost here, whereas -0.0 keeps it as a
  // float.
  EXPECT_EQ(list[0].AsInteger(), 0);
  EXPECT_EQ(list[1].AsInteger(), 7);
  EXPECT_TRUE(list[2].IsFloat());
  EXPECT_EQ(list[2].AsFloat(), 9223372036854775808.0);
  EXPECT_TRUE(list[3].IsFloat());
  EXPECT_TRUE(list[4].IsFloat());
  // The sign bit is tested because -0.0 == 0.0 would hold for either sign.
  EXPECT_TRUE(std::signbit(list[4].AsFloat()));
}

TEST(ParsedJsonValue, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
  auto fast = platform::ParseDocumentFast(R"({"a": 1, "b": 2, "a": 3})", platform::kMaxJsonDepth);
  ASSERT_NE(fast, nullptr);
  Snapshot snapshot = SnapshotFromParsedJson(fast->root);
  ASSERT_EQ(snapshot.size(), 2u);
  EXPECT_EQ(snapshot.entries()[0].first, "a");
  EXPECT_EQ(snapshot.entries()[0].second, Value(3));
  // The walk searches the parsed tree, not the snapshot, so it needs its own check that the last
  // "a" wins.
  auto walked = platform::WalkParsed(fast->root, platform::DatabasePath{{"a"}});
  ASSERT_TRUE(walked.has_value());
  EXPECT_EQ(ValueFromParsedJson(*walked), Value(3));
}

TEST(ParsedJsonValue, ANonObjectIsRefusedWithTheLibrarysKindName) {
  for (const auto& [text, kind] :
       std::vector<std::pair<std::string, std::string>>{{"[1]", "array"},
                                                        {"\"t\"", "string"},
                                                        {"1.5", "number"},
                                                        {"true", "boolean"},
                                                        {"null", "null"}}) {
    auto fast = platform::ParseDocumentFast(text, platform::kMaxJsonDepth);
    ASSERT_NE(fast, nullptr) << text;
    // Both start empty, so a call that fails to throw shows up as a mismatch with the expected
    // message.
    std::string fastError, libraryError;
    try {
      SnapshotFromParsedJson(fast->root);
    } catch (const JsonValueError& error) {
      fastError = error.what();
    }
    try {
      SnapshotFromJson(nlohmann::ordered_json::parse(text));
    } catch (const JsonValueError& error) {
      libraryError = error.what();
    }
    EXPECT_EQ(fastError, "expected a JSON object, found " + kind);
    EXPECT_EQ(fastError, libraryError);
  }
}

TEST(ParsedJsonValue, TheShippedDatabaseGivesTheSameSnapshot) {
  // Binary mode keeps the bytes as shipped, without line ending translation.
  std::ifstream in(std::filesystem::path(build::kContentDir) / "database.json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  auto fast = platform::ParseDocumentFast(text.view(), platform::kMaxJsonDepth);
  // A file that could not be opened leaves the text empty, which is not a JSON document, so the
  // test stops here.
  ASSERT_NE(fast, nullptr);
  auto library = nlohmann::ordered_json::parse(text.view());
  Snapshot fromFast = SnapshotFromParsedJson(fast->root);
  EXPECT_EQ(fromFast, SnapshotFromJson(library));
  // Rules out a match between two empty snapshots.
  EXPECT_GT(fromFast.size(), 1u);
}

}  // namespace tw::common::parsed_json_value_test
