// Locale names as the C library and the environment give them, read into language and country.
#include "platform/locale/locale.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace tw::platform {
namespace {

struct ParseCase {
  const char* name;
  std::optional<std::string> language;
  std::optional<std::string> country;
};

class LocaleParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LocaleParseTest, ReadsLanguageAndCountry) {
  const ParseCase& c = GetParam();
  Locale::Parts parts = Locale::Parse(c.name);
  EXPECT_EQ(parts.language, c.language) << c.name;
  EXPECT_EQ(parts.country, c.country) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, LocaleParseTest,
    ::testing::Values(
        ParseCase{"de_AT.UTF-8", "de", "AT"}, ParseCase{"en_US", "en", "US"},
        ParseCase{"fr_CA.ISO-8859-1@euro", "fr", "CA"}, ParseCase{"de_DE@euro", "de", "DE"},
        ParseCase{"es_419.UTF-8", "es", "419"}, ParseCase{"ast_ES.UTF-8", "ast", "ES"},
        ParseCase{"pt-BR", "pt", "BR"}, ParseCase{"ja", "ja", std::nullopt},
        ParseCase{"nl.UTF-8", "nl", std::nullopt},
        // Not a real locale, or nothing readable in it.
        ParseCase{"C", std::nullopt, std::nullopt},
        ParseCase{"C.UTF-8", std::nullopt, std::nullopt},
        ParseCase{"POSIX", std::nullopt, std::nullopt}, ParseCase{"", std::nullopt, std::nullopt},
        ParseCase{".UTF-8", std::nullopt, std::nullopt},
        ParseCase{"_AT", std::nullopt, std::nullopt},
        ParseCase{"DE_AT", std::nullopt, std::nullopt},
        ParseCase{"german", std::nullopt, std::nullopt},
        ParseCase{"de_austria", "de", std::nullopt}, ParseCase{"de_at", "de", std::nullopt},
        ParseCase{"LC_CTYPE=de_AT.UTF-8;LC_NUMERIC=C", std::nullopt, std::nullopt}));

// Sets the locale variables for one test and puts the old values back afterwards.
class LocaleEnvironmentTest : public ::testing::Test {
 protected:
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

  void SetUp() override {
    for (const char* variable : kVariables) {
      if (const char* value = std::getenv(variable)) saved_[variable] = value;
      unsetenv(variable);
    }
  }
  void TearDown() override {
    for (const char* variable : kVariables) {
      auto found = saved_.find(variable);
      if (found == saved_.end())
        unsetenv(variable);
      else
        setenv(variable, found->second.c_str(), 1);
    }
  }

 private:
  std::map<std::string, std::string> saved_;
};

TEST_F(LocaleEnvironmentTest, TheFirstSetVariableWinsInTheCLibrarysOrder) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    std::optional<std::string> language, country;
  };
  const Case cases[] = {
      {nullptr, nullptr, "de_AT.UTF-8", "de", "AT"},
      {nullptr, "fr_FR.UTF-8", "de_AT.UTF-8", "fr", "FR"},
      {"it_IT", "fr_FR.UTF-8", "de_AT.UTF-8", "it", "IT"},
      {"", "", "en_GB", "en", "GB"},  // empty counts as unset
      {nullptr, nullptr, "C", std::nullopt, std::nullopt},
      {nullptr, nullptr, "POSIX", std::nullopt, std::nullopt},
      {nullptr, nullptr, nullptr, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    auto set = [](const char* variable, const char* value) {
      if (value)
        setenv(variable, value, 1);
      else
        unsetenv(variable);
    };
    set("LC_ALL", c.lcAll);
    set("LC_MESSAGES", c.lcMessages);
    set("LANG", c.lang);
    SCOPED_TRACE(std::string("LANG=") + (c.lang ? c.lang : "(unset)"));
    EXPECT_EQ(Locale::LanguageCode(), c.language);
    EXPECT_EQ(Locale::CountryCode(), c.country);
  }
}

TEST_F(LocaleEnvironmentTest, AProcessLocaleThatWasSetComesBeforeTheEnvironment) {
  // The test program never calls setlocale(LC_ALL, ""), so its process locale is "C" and the
  // environment decides; a locale the program did set would be reported instead.
  ASSERT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "C");
  setenv("LANG", "sv_SE.UTF-8", 1);
  EXPECT_EQ(Locale::DefaultName(), "sv_SE.UTF-8");
  if (std::setlocale(LC_MESSAGES, "C.UTF-8")) {
    // Still no language: "C.UTF-8" is not a real locale, so the environment is read.
    EXPECT_EQ(Locale::LanguageCode(), "sv");
    std::setlocale(LC_MESSAGES, "C");
  }
}

}  // namespace
}  // namespace tw::platform
