// The [sheet] table of the settings file: the base address read and checked, every mistake an
// error naming the file and the qualified key, and the settings untouched by an error.
#include "platform/settings/sheet_settings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_dir.hpp"

namespace tw::platform {
namespace {

// Gives TOML text to ParseSheetSettings and real paths to LoadSheetSettings, then checks the
// returned error and the settings object passed in. An error without a value means success;
// otherwise its text has to say what is wrong. The parser gets the text itself, so this path need
// not exist: it is the name the messages are expected to quote.
const std::filesystem::path kSheetSource = "/settings/tilewarden.toml";

TEST(SheetSettings, ReadsTheBaseAddressAndIgnoresOtherTables) {
  SheetSettings settings;
  auto error = ParseSheetSettings(
      "[services]\ndatabase = \"embedded\"\n[sheet]\nbase_url = "
      "\"https://sheets.example:8443/p\"\n",
      kSheetSource, settings);
  EXPECT_FALSE(error) << *error;
  EXPECT_EQ(settings.baseUrl, "https://sheets.example:8443/p");
}

TEST(SheetSettings, AFileWithoutTheTableLeavesTheSettingsAsTheyAre) {
  // Starts from an address of its own, so that settings left alone can be told from settings reset
  // to their defaults.
  SheetSettings settings{"http://kept.example"};
  for (const char* text : {"", "[services]\n", "[sheet]\n"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseSheetSettings(text, kSheetSource, settings));
    EXPECT_EQ(settings.baseUrl, "http://kept.example");
  }
}

TEST(SheetSettings, EachMistakeNamesTheFileAndTheKeyAndChangesNothing) {
  struct Case {
    const char* toml;
    const char* fragment;
  };
  // The query case expects the value of "key" as "***", so "key=k" must not be echoed in the
  // message. The last case is broken TOML, which has no key to name, so only the line is looked
  // for.
  for (const Case& c : std::vector<Case>{
           {"[sheet]\nbase = \"http://a.example\"\n",
            "sheet.base is not a known setting (known: base_url)"},
           {"[sheet]\nbase_url = 8080\n", "sheet.base_url must be text, not an integer"},
           {"[sheet]\nbase_url = [\"http://a.example\"]\n",
            "sheet.base_url must be text, not an array"},
           {"[sheet]\nbase_url = \"ftp://a.example\"\n",
            "sheet.base_url \"ftp://a.example\" is not usable: the scheme is \"ftp\", not http or "
            "https"},
           {"[sheet]\nbase_url = \"\"\n",
            "sheet.base_url \"\" is not usable: the address is empty"},
           {"[sheet]\nbase_url = \"http://a.example/?key=k\"\n",
            "sheet.base_url \"http://a.example/?key=***\" is not usable: it has a query"},
           {"[sheet]\nbase_url = \"http://a.example/#top\"\n", "it has a fragment"},
           {"sheet = \"http://a.example\"\n", "sheet must be a table, not text"},
           {"[sheet\n", "line 1"},
       }) {
    SCOPED_TRACE(c.toml);
    SheetSettings settings{"http://kept.example"};
    auto error = ParseSheetSettings(c.toml, kSheetSource, settings);
    ASSERT_TRUE(error);
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with this prefix.
    EXPECT_EQ(error->rfind("Settings file \"/settings/tilewarden.toml\": ", 0), 0u) << *error;
    EXPECT_NE(error->find(c.fragment), std::string::npos) << *error;
    EXPECT_EQ(settings.baseUrl, "http://kept.example");
  }
}

TEST(SheetSettings, LoadsAFileAndNamesOneThatCannotBeRead) {
  testing::ScratchDir dir;
  auto file = dir.Write("settings.toml", "[sheet]\nbase_url = \"http://127.0.0.1:9/\"\n");
  SheetSettings settings;
  EXPECT_FALSE(LoadSheetSettings(file, settings));
  EXPECT_EQ(settings.baseUrl, "http://127.0.0.1:9/");
  // A path with nothing there and a folder must both end in the same kind of error.
  for (const auto& unreadable : {dir.path() / "missing.toml", dir.path()}) {
    auto error = LoadSheetSettings(unreadable, settings);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("cannot be read"), std::string::npos) << *error;
  }
}

}  // namespace
}  // namespace tw::platform
