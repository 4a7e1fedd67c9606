// The event service's settings: the [events] table, the environment over it, the checks, and
// the warning about a readable file that holds the password.
#include "platform/settings/event_settings.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/settings/service_settings.hpp"
#include "support/scratch_dir.hpp"

namespace tw::platform {
namespace {

constexpr const char* kPassword = "Zk4mW9qT2xV7bN1cR8pL3sD6fG0hJ5yA";

TEST(EventSettings, LoadsTheEventsTableAndIgnoresOtherTables) {
  testing::ScratchDir dir;
  auto file = dir.Write("settings.toml", std::string(R"(
[services]
database = "embedded"

[events]
url = "https://dwh.example/hackaton_prod.event"
user = "game"
password = ")") + kPassword + "\"\n");
  EventSettings settings;
  ASSERT_EQ(LoadEventSettings(file, settings), std::nullopt);
  EXPECT_EQ(settings.url, "https://dwh.example/hackaton_prod.event");
  EXPECT_EQ(settings.user, "game");
  EXPECT_EQ(settings.password, kPassword);
  EXPECT_EQ(ValidateEventSettings(settings), std::nullopt);
  // The services' own reading is not disturbed by the table.
  ServiceSettings services = ServiceSettings::Defaults("/content");
  EXPECT_EQ(LoadServiceSettings(file, services), std::nullopt);
}

TEST(EventSettings, NothingSetIsValidAndKeysLeftOutKeepTheirValues) {
  EventSettings settings;
  EXPECT_EQ(ValidateEventSettings(settings), std::nullopt);
  ASSERT_EQ(ParseEventSettings("[events]\nuser = \"a\"\n", "s.toml", settings), std::nullopt);
  ASSERT_EQ(ParseEventSettings("[events]\npassword = \"b\"\n", "s.toml", settings), std::nullopt);
  ASSERT_EQ(ParseEventSettings("title = \"no events\"\n", "s.toml", settings), std::nullopt);
  EXPECT_EQ(settings.user, "a");
  EXPECT_EQ(settings.password, "b");
  EXPECT_EQ(settings.url, "");
}

struct BadEventsCase {
  std::string name;
  std::string toml;
  std::string error;
};

class EventSettingsBadFileTest : public ::testing::TestWithParam<BadEventsCase> {};

TEST_P(EventSettingsBadFileTest, NamesTheFileAndTheKeyAndChangesNothing) {
  EventSettings settings{"https://kept.example/e", "kept", "kept-password"};
  auto error = ParseEventSettings(GetParam().toml, "/etc/tw/settings.toml", settings);
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->starts_with("Settings file \"/etc/tw/settings.toml\": " + GetParam().error))
      << *error;
  EXPECT_EQ(error->find("s3cr3t"), std::string::npos) << *error;
  EXPECT_EQ(settings.url, "https://kept.example/e");
  EXPECT_EQ(settings.user, "kept");
  EXPECT_EQ(settings.password, "kept-password");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventSettingsBadFileTest,
    ::testing::Values(
        BadEventsCase{"UnknownKey", "[events]\npass = \"s3cr3t\"\n",
                      "events.pass is not a known setting (known: url, user, password)"},
        BadEventsCase{"PasswordAsNumber", "[events]\npassword = 123456\n",
                      "events.password must be text, not an integer"},
        BadEventsCase{"UserAsTable", "[events.user]\nname = \"x\"\n",
                      "events.user must be text, not a table"},
        BadEventsCase{"UrlAsArray", "[events]\nurl = [\"https://a\"]\n",
                      "events.url must be text, not an array"},
        BadEventsCase{"ColonInUser", "[events]\nuser = \"a:b\"\npassword = \"s3cr3t\"\n",
                      "events.user must not contain ':', which basic authentication cannot carry "
                      "in a user name"},
        BadEventsCase{"NotHttp", "[events]\nurl = \"ftp://dwh.example/e\"\n",
                      "events.url is not an http or https address: the scheme is \"ftp\", not "
                      "http or https"},
        BadEventsCase{"NotAnAddress", "[events]\nurl = \"dwh events\"\n",
                      "events.url is not an http or https address: "},
        BadEventsCase{"NotATable", "events = \"on\"\n", "events must be a table, not text"},
        BadEventsCase{"Syntax", "[events]\nuser = game\n", "line 2, column 8: "}),
    [](const auto& test) { return test.param.name; });

// A fake environment for the variables.
EnvironmentLookup Environment(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name) -> const char* {
    auto found = values.find(name);
    return found == values.end() ? nullptr : found->second.c_str();
  };
}

TEST(EventSettings, TheEnvironmentWinsOverTheFileAndEmptyVariablesCountAsUnset) {
  EventSettings settings{"https://file.example/e", "file-user", "file-password"};
  ASSERT_EQ(
      ApplyEventEnvironment(settings, Environment({{kEventsUrlVariable, "https://env.example/e"},
                                                   {kEventsUserVariable, ""},
                                                   {kEventsPasswordVariable, kPassword}})),
      std::nullopt);
  EXPECT_EQ(settings.url, "https://env.example/e");
  EXPECT_EQ(settings.user, "file-user");
  EXPECT_EQ(settings.password, kPassword);
  ASSERT_EQ(ApplyEventEnvironment(settings, Environment({})), std::nullopt);
  EXPECT_EQ(settings.url, "https://env.example/e");
}

TEST(EventSettings, ABadVariableIsNamedAndChangesNothing) {
  EventSettings settings{"https://file.example/e", "file-user", "file-password"};
  auto error = ApplyEventEnvironment(
      settings, Environment({{kEventsUserVariable, "a:b"}, {kEventsUrlVariable, "https://x/"}}));
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->starts_with("TILEWARDEN_EVENTS_USER must not contain ':'")) << *error;
  EXPECT_EQ(settings.url, "https://file.example/e");
  error = ApplyEventEnvironment(settings, Environment({{kEventsUrlVariable, "mailto:x"}}));
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->starts_with("TILEWARDEN_EVENTS_URL is not an http or https address"))
      << *error;
}

TEST(EventSettings, AnAddressNeedsAUserAndAPassword) {
  struct Case {
    EventSettings settings;
    std::string missing;  // empty: valid
  };
  for (const Case& c :
       {Case{{"https://d/e", "u", "p"}, ""}, Case{{"https://d/e", "", "p"}, "events.user"},
        Case{{"https://d/e", "u", ""}, "events.password"},
        Case{{"https://d/e", "", ""}, "events.user, events.password"}, Case{{"", "", ""}, ""},
        Case{{"", "u", ""}, ""}}) {
    auto error = ValidateEventSettings(c.settings);
    if (c.missing.empty()) {
      EXPECT_EQ(error, std::nullopt) << c.settings.url << " " << c.settings.user;
      continue;
    }
    ASSERT_TRUE(error.has_value()) << c.missing;
    EXPECT_EQ(*error,
              "The event service at events.url needs a user and a password (events.user and "
              "events.password, or TILEWARDEN_EVENTS_USER and TILEWARDEN_EVENTS_PASSWORD); "
              "missing: " +
                  c.missing);
  }
}

TEST(EventSettings, AReadableFileWithThePasswordIsWarnedAboutWithoutTheValue) {
  testing::ScratchDir dir;
  using std::filesystem::perms;
  auto file =
      dir.Write("settings.toml",
                std::string("[services]\nauth_url = \"https://a.example/signup?key=K3Y-VALUE\"\n"
                            "[events]\nurl = \"https://dwh.example/e\"\nuser = \"u\"\n"
                            "password = \"") +
                    kPassword + "\"\n");
  ServiceSettings settings = ServiceSettings::Defaults("/content");
  ASSERT_EQ(LoadServiceSettings(file, settings), std::nullopt);
  ASSERT_EQ(LoadEventSettings(file, settings.events), std::nullopt);
  std::filesystem::permissions(file, perms::owner_read | perms::owner_write | perms::group_read);
  auto warning = ExposedSecretsWarning(file, settings);
  ASSERT_TRUE(warning.has_value());
  EXPECT_EQ(*warning, "Settings file \"" + file.string() +
                          "\" can be read by other users and holds a secret in services.auth_url, "
                          "events.password; make it readable by its owner only (chmod 600)");
  EXPECT_EQ(warning->find(kPassword), std::string::npos);
  std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
  EXPECT_EQ(ExposedSecretsWarning(file, settings), std::nullopt);
  // Only the password and a secret in the address count; the user name is no secret.
  EXPECT_EQ(EventSecretKeys({"https://u:pw@dwh.example/e", "u", ""}),
            std::vector<std::string>{"events.url"});
  EXPECT_TRUE(EventSecretKeys({"https://dwh.example/e", "u", ""}).empty());
}

TEST(EventSettings, AnUnreadableFileIsNamed) {
  testing::ScratchDir dir;
  EventSettings settings;
  auto error = LoadEventSettings(dir.path() / "absent.toml", settings);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "Settings file \"" + (dir.path() / "absent.toml").string() +
                        "\" cannot be read: No such file or directory");
}

}  // namespace
}  // namespace tw::platform
