// The sheet CSV rules: quoted cells, hidden line breaks and commas, row splitting, empty cells
// dropped before counting, lists, and the decoding of each cell.
#include "common/remote_config/sheet_csv_format.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/data/json_value.hpp"
#include "common/remote_config/google_sheet_remote_config.hpp"
#include "engine/log.hpp"
#include "support/json_text.hpp"

namespace tw::common {
namespace {

// Runs small CSV texts through the sheet parser and compares the resulting snapshot, turned into
// JSON, with a literal. The table drives whole texts through SheetCsvFormat::Parse, where
// splitting, dropping and decoding act together. Later tests take the rewrite of quoted text and
// the decoding of one cell separately, and check the functions of GoogleSheetRemoteConfig against
// the same expected text, so the two entry points cannot drift apart. The rest fix the value
// types, the warning for a skipped row, the exact expressions, and long or malformed input.
struct CsvCase {
  const char* what;
  std::string csv;
  bool forceLists;
  const char* expected;  // the snapshot as JSON, keys in order
};

// The CR LF case follows from the order of steps. The rewrite turns only the quoted LF into a
// marker, giving k,x, then CR, then <br>y. The row split cuts at the CR, and the remainder is a
// row of one cell, which is skipped, so k keeps just "x".
TEST(SheetCsvFormat, ParsesEachEdgeCaseAsTheFormatSays) {
  const std::vector<CsvCase> cases = {
      {"quoted comma and line break stay in one cell", "k,\"a, b\nc\"", false,
       R"({"k":"a, b\nc"})"},
      {"doubled quotes become an apostrophe", "k,\"say \"\"hi\"\"\"", false, R"({"k":"say 'hi'"})"},
      {"doubled quotes outside quoted cells too", "k,it\"\"s", false, R"({"k":"it's"})"},
      {"a backslash is removed", "k,a\\b\\\\c", false, R"({"k":"abc"})"},
      {"typed <br> becomes a line break", "k,one<br>two", false, R"({"k":"one\ntwo"})"},
      {"typed <c> becomes a comma", "k,x<c>y", false, R"({"k":"x,y"})"},
      {"a trailing line break adds no row", "a,1\nb,2\n", false, R"({"a":"1","b":"2"})"},
      {"forceLists makes a two-cell row a list", "k,v", true, R"({"k":["v"]})"},
      {"forceLists keeps longer rows lists", "k,a,b", true, R"({"k":["a","b"]})"},
      {"three cells give a list", "k,a,b", false, R"({"k":["a","b"]})"},
      {"CR LF inside quotes is cut at the CR", "k,\"x\r\ny\"\nz,1", false, R"({"k":"x","z":"1"})"},
      {"an empty cell between key and value is dropped", "a,,b", false, R"({"a":"b"})"},
      {"empty cells are dropped before counting", "a,b,,c", false, R"({"a":["b","c"]})"},
      {"a leading empty cell is dropped, so the next cell is the key", ",a,b", false,
       R"({"a":"b"})"},
      {"rows of one cell are skipped", "solo\nk,v\nalone,\n,,,", false, R"({"k":"v"})"},
      {"the first row counts: there is no header", "key,value\nk,v", false,
       R"({"key":"value","k":"v"})"},
      {"CR LF, LF CR, LF and CR each end a row", "a,1\r\nb,2\n\rc,3\rd,4\n\ne,5", false,
       R"({"a":"1","b":"2","c":"3","d":"4","e":"5"})"},
      {"a quoted comma inside a list", "k,\"a,b\",c", false, R"({"k":["a,b","c"]})"},
      {"the later row wins and keeps the first row's place", "a,1\nb,2\na,3", false,
       R"({"a":"3","b":"2"})"},
      {"UTF-8 text passes unchanged", "名前,値\nemoji,\"😀, ✓\"", false,
       R"({"名前":"値","emoji":"😀, ✓"})"},
      {"spaces are kept", " k , v ", false, R"({" k ":" v "})"},
      {"nothing gives an empty snapshot", "", false, R"({})"},
      {"only line breaks give an empty snapshot", "\n\r\n\r", true, R"({})"},
  };
  for (const CsvCase& c : cases) {
    SCOPED_TRACE(c.what);
    Snapshot parsed = SheetCsvFormat::Parse(c.csv, c.forceLists);
    EXPECT_EQ(SnapshotToJson(parsed), test_support::ParseJson(c.expected))
        << SnapshotToJson(parsed).dump();
  }
}

// Texts that look like a number or a boolean stay texts. The row l has three cells, so its value
// is a list, and its items stay texts too.
TEST(SheetCsvFormat, ValuesAreTextsOrListsOfTexts) {
  Snapshot parsed = SheetCsvFormat::Parse("n,12\nb,true\nl,1,2.5", false);
  ASSERT_EQ(parsed.size(), 3u);
  EXPECT_TRUE(parsed.At("n").IsText());
  EXPECT_TRUE(parsed.At("b").IsText());
  ASSERT_TRUE(parsed.At("l").IsList());
  for (const Value& item : parsed.At("l").AsList()) EXPECT_TRUE(item.IsText());
}

// The key cell holds a single backslash. It is not empty when empty cells are dropped, so the row
// still counts as two cells. Decoding then removes the backslash and leaves no key. The warning
// counts rows from 1.
TEST(SheetCsvFormat, ARowWhoseKeyDecodesToNothingIsSkippedWithAWarning) {
  engine::log::Capture log;
  Snapshot parsed = SheetCsvFormat::Parse("\\,v\nk,v", false);
  EXPECT_EQ(SnapshotToJson(parsed), test_support::ParseJson(R"({"k":"v"})"));
  EXPECT_EQ(log.Count(engine::log::Level::Warning, "Sheet row 1 skipped"), 1);
}

// Quotes are consumed here while line breaks and commas inside them become markers, so the later
// splits cannot cut a cell there. A quote that is not closed runs to the end of the text. Three
// quotes in a row give an apostrophe from the first pair, and the one left over opens a cell and
// vanishes.
TEST(SheetCsvFormat, ReformatsReturnsAndCommasOnlyInsideQuotes) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : std::vector<Case>{
           {"plain,text\nrow", "plain,text\nrow"},
           {"a\"\"b", "a'b"},
           {"k,\"a,b\nc\"", "k,a<c>b<br>c"},
           {"k,\"x\r\ny\"", "k,x\r<br>y"},
           {"\"open,to\nthe end", "open<c>to<br>the end"},
           {"\"\"\"", "'"},
       }) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(SheetCsvFormat::ReformatReturns(c.in), c.out);
    EXPECT_EQ(GoogleSheetRemoteConfig::ReformatReturnsInCSV(c.in), c.out);
  }
}

// Quotes go from both ends, however many there are, while one in the middle stays. Markers are
// read once: in <c<br>> the line break lands between <c and >, so no comma marker forms.
TEST(SheetCsvFormat, DecodesACellInTheFormatsOrder) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : std::vector<Case>{
           {"\"\"quoted\"\"", "quoted"},
           {"in\"side", "in\"side"},
           {"a\\b\\\\c", "abc"},
           {"<br><c>", "\n,"},
           {"<\\br>", "\n"},  // backslashes go before the markers are read
           {"<c<br>>", "<c\n>"},
           {"\"\\\"", ""},
       }) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(SheetCsvFormat::DecodeSpecialChars(c.in), c.out);
    EXPECT_EQ(GoogleSheetRemoteConfig::DecodeSpecialCharsFromCSV(c.in), c.out);
  }
}

TEST(SheetCsvFormat, TheExpressionsAreTheFormatsOwn) {
  // A comma splits only when an even number of quotes follows it. In k,"a,b" the first comma has
  // two quotes after it and splits; the second has one and does not.
  EXPECT_EQ(GoogleSheetRemoteConfig::SPLIT_RE, ",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))");
  // The two-character endings come before the single ones, so CR LF is matched as one break and
  // not as two.
  EXPECT_EQ(GoogleSheetRemoteConfig::LINE_SPLIT_RE, "\\r\\n|\\n\\r|\\n|\\r");
  EXPECT_EQ(GoogleSheetRemoteConfig::TRIM_CHARS, '"');
}

// A long line with many cells, and bytes that are not UTF-8, split without failing.
TEST(SheetCsvFormat, LongLinesAndInvalidUtf8Split) {
  std::string row = "k";
  for (int i = 0; i < 2000; ++i) row += ",v" + std::to_string(i);
  // The bytes ff and fe never occur in valid UTF-8, and c3 begins a two-byte character that is cut
  // short. They must come through byte for byte.
  Snapshot parsed = SheetCsvFormat::Parse(row + "\nbad,\xff\xfe,\xc3", false);
  ASSERT_TRUE(parsed.At("k").IsList());
  // The row has 2001 cells; the first is the key, which leaves 2000 items.
  EXPECT_EQ(parsed.At("k").AsList().size(), 2000u);
  ASSERT_TRUE(parsed.At("bad").IsList());
  EXPECT_EQ(parsed.At("bad").AsList()[0].AsText(), "\xff\xfe");
  EXPECT_EQ(parsed.At("bad").AsList()[1].AsText(), "\xc3");
}

}  // namespace
}  // namespace tw::common
