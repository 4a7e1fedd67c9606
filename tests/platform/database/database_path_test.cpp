// Node paths: splitting, normalising and refusing keys the database cannot hold.
#include "platform/database/database_path.hpp"

#include <gtest/gtest.h>

namespace tw::platform {
namespace {

// Parsing turns a slash-separated text into either a list of segments or an error text. Empty
// segments vanish, so "" and "/" both name the root with no segments, and Text() joins the rest
// with single slashes and no outer ones.
TEST(DatabasePath, SplitsOnSlashesAndIgnoresEmptySegments) {
  struct Case {
    std::string text;
    std::vector<std::string> segments;
  };
  for (const auto& c : std::vector<Case>{{"", {}},
                                         {"/", {}},
                                         {"Config", {"Config"}},
                                         {"/a//b/", {"a", "b"}},
                                         {"doc/Gameplans/0", {"doc", "Gameplans", "0"}},
                                         {"with space/é", {"with space", "é"}}}) {
    auto parsed = ParseDatabasePath(c.text);
    // Stops this test on a failed parse, because the next line dereferences the optional.
    ASSERT_TRUE(parsed.path.has_value()) << c.text << ": " << parsed.error;
    EXPECT_EQ(parsed.path->segments, c.segments) << c.text;
  }
  EXPECT_EQ(ParseDatabasePath("/a//b/").path->Text(), "a/b");
}

TEST(DatabasePath, RefusesKeysTheDatabaseCannotHold) {
  // In "a/#b" the bad character sits in the second segment, yet the error quotes the whole text.
  for (std::string text :
       std::vector<std::string>{"a.b", "a/#b", "$x", "list[0]", "c]", "tab\there"}) {
    auto parsed = ParseDatabasePath(text);
    EXPECT_FALSE(parsed.path.has_value()) << text;
    EXPECT_TRUE(parsed.error.starts_with("Invalid database path \"" + text + "\": key"))
        << parsed.error;
  }
}

}  // namespace
}  // namespace tw::platform
