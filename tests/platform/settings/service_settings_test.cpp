// Service settings: defaults, the TOML file, command-line overrides and validation.
#include "platform/settings/service_settings.hpp"

#include <gtest/gtest.h>

#include "platform/database/embedded_services.hpp"
#include "platform/database/hosted_services_factory.hpp"
#include "platform/database/rest_services.hpp"
#include "support/scratch_dir.hpp"

namespace tw::platform {
namespace {

TEST(ServiceSettings, DefaultsUseTheEmbeddedDatabaseOfTheContent) {
  ServiceSettings settings = ServiceSettings::Defaults("/game/content");
  EXPECT_EQ(settings.database, DatabaseKind::Embedded);
  EXPECT_EQ(settings.databaseFile, std::filesystem::path("/game/content/database.json"));
  EXPECT_EQ(settings.definitionsDocumentId, kDefaultDefinitionsDocumentId);
  EXPECT_EQ(settings.definitionsDocumentId.size(), 44u);
  EXPECT_EQ(ValidateServiceSettings(settings), std::nullopt);
}

TEST(ServiceSettings, LoadsTheServicesTableAndIgnoresOtherTables) {
  testing::ScratchDir dir;
  auto file = dir.Write("config/settings.toml", R"(
[store]
products = ["gems_small"]

[services]
database = "REST"
database_url = "https://db.example/root"
auth_url = "https://auth.example/signup?key=K"
definitions_document_id = "tw1-definitions-test-0000000000000000000000"
database_file = "data/db.json"
)");
  ServiceSettings settings = ServiceSettings::Defaults("/content");
  ASSERT_EQ(LoadServiceSettings(file, settings), std::nullopt);
  EXPECT_EQ(settings.database, DatabaseKind::Rest);
  EXPECT_EQ(settings.databaseUrl, "https://db.example/root");
  EXPECT_EQ(settings.authUrl, "https://auth.example/signup?key=K");
  EXPECT_EQ(settings.definitionsDocumentId, "tw1-definitions-test-0000000000000000000000");
  // Relative to the settings file, not to wherever the game was started from.
  EXPECT_EQ(settings.databaseFile, dir.path() / "config" / "data/db.json");
}

TEST(ServiceSettings, KeysLeftOutKeepTheirValues) {
  ServiceSettings settings = ServiceSettings::Defaults("/content");
  ASSERT_EQ(
      ParseServiceSettings("[services]\nauth_url = \"https://a.example\"\n", "s.toml", settings),
      std::nullopt);
  EXPECT_EQ(settings.authUrl, "https://a.example");
  EXPECT_EQ(settings.database, DatabaseKind::Embedded);
  EXPECT_EQ(settings.databaseFile, std::filesystem::path("/content/database.json"));
  ASSERT_EQ(ParseServiceSettings("title = \"no services here\"\n", "s.toml", settings),
            std::nullopt);
  EXPECT_EQ(settings.authUrl, "https://a.example");
}

struct BadFileCase {
  std::string name;
  std::string toml;
  std::string error;
};

class ServiceSettingsBadFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(ServiceSettingsBadFileTest, NamesTheFileAndTheKeyAndChangesNothing) {
  ServiceSettings settings = ServiceSettings::Defaults("/content");
  ServiceSettings before = settings;
  auto error = ParseServiceSettings(GetParam().toml, "/etc/tw/settings.toml", settings);
  ASSERT_TRUE(error.has_value());
  // The syntax case ends where the parser's own wording begins.
  EXPECT_TRUE(error->starts_with("Settings file \"/etc/tw/settings.toml\": " + GetParam().error))
      << *error;
  EXPECT_EQ(settings.databaseUrl, before.databaseUrl);
  EXPECT_EQ(settings.database, before.database);
  EXPECT_EQ(settings.limits.connect, before.limits.connect);
  EXPECT_EQ(settings.limits.total, before.limits.total);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceSettingsBadFileTest,
    ::testing::Values(
        BadFileCase{"Syntax", "[services]\ndatabase_url = \"https://x\"\nauth_url = https://y\n",
                    "line 3, column 12: "},
        BadFileCase{"WrongType", "[services]\ndatabase_url = \"https://x\"\nauth_url = 42\n",
                    "services.auth_url must be text, not an integer"},
        BadFileCase{"UnknownKey", "[services]\nauth-url = \"https://y\"\n",
                    "services.auth-url is not a known setting (known: database, database_file, "
                    "database_url, auth_url, definitions_document_id, connect_timeout_s, "
                    "request_timeout_s)"},
        BadFileCase{"TimeLimitAsText", "[services]\nconnect_timeout_s = \"10\"\n",
                    "services.connect_timeout_s must be a number of seconds, not text"},
        BadFileCase{"ZeroTimeLimit", "[services]\nrequest_timeout_s = 0\n",
                    "services.request_timeout_s must be above 0 and at most 3600 seconds, not 0"},
        BadFileCase{"NegativeTimeLimit", "[services]\nconnect_timeout_s = -2.5\n",
                    "services.connect_timeout_s must be above 0 and at most 3600 seconds, not "
                    "-2.5"},
        BadFileCase{"TimeLimitInMilliseconds", "[services]\nrequest_timeout_s = 60000\n",
                    "services.request_timeout_s must be above 0 and at most 3600 seconds, not "
                    "60000"},
        BadFileCase{"NotANumberTimeLimit", "[services]\nrequest_timeout_s = nan\n",
                    "services.request_timeout_s must be above 0 and at most 3600 seconds, not "
                    "nan"},
        BadFileCase{"UnknownDatabase", "[services]\ndatabase = \"cloud\"\n",
                    "services.database must be \"embedded\" or \"rest\", not \"cloud\""},
        BadFileCase{"NotATable", "services = \"rest\"\n", "services must be a table, not text"},
        BadFileCase{"NulAndGarbageAfterTheSettings",
                    std::string("[services]\ndatabase = \"rest\"\n\0garbage", 37), "line 3, "},
        BadFileCase{"InvalidUtf8", "[services]\ndatabase_url = \"https://\xff\"\n", "line 2, "},
        // Once an assertion inside the TOML library in debug builds.
        BadFileCase{"TableHeaderOfABrace", "[{\"t\": 2}]\n", "line 1, column 2: "}),
    [](const auto& test) { return test.param.name; });

TEST(ServiceSettings, TimeLimitsDefaultToTenAndSixtySecondsAndAcceptFractions) {
  ServiceSettings settings = ServiceSettings::Defaults("/content");
  EXPECT_EQ(settings.limits.connect, std::chrono::seconds(10));
  EXPECT_EQ(settings.limits.total, std::chrono::seconds(60));
  EXPECT_EQ(settings.limits.maxBodyBytes, size_t{64} << 20);
  ASSERT_EQ(ParseServiceSettings("[services]\nconnect_timeout_s = 0.25\nrequest_timeout_s = 2\n",
                                 "s.toml", settings),
            std::nullopt);
  EXPECT_EQ(settings.limits.connect, std::chrono::milliseconds(250));
  EXPECT_EQ(settings.limits.total, std::chrono::seconds(2));
  // One bad limit leaves the good one beside it unread too.
  ASSERT_TRUE(ParseServiceSettings("[services]\nconnect_timeout_s = 5\nrequest_timeout_s = -1\n",
                                   "s.toml", settings)
                  .has_value());
  EXPECT_EQ(settings.limits.connect, std::chrono::milliseconds(250));
}

// A settings file with a secret in it, written with the given permission bits.
struct ExposureCase {
  std::string name;
  std::string toml;
  std::filesystem::perms mode;
  std::string keys;  // the keys the warning names; empty when there is no warning
};

class ServiceSettingsExposureTest : public ::testing::TestWithParam<ExposureCase> {};

TEST_P(ServiceSettingsExposureTest, WarnsOnceNamingTheFileAndTheKeysButNotTheValues) {
  testing::ScratchDir dir;
  auto file = dir.Write("settings.toml", GetParam().toml);
  std::filesystem::permissions(file, GetParam().mode);
  ServiceSettings settings = ServiceSettings::Defaults("/content");
  ASSERT_EQ(LoadServiceSettings(file, settings), std::nullopt);
  auto warning = ExposedSecretsWarning(file, settings);
  if (GetParam().keys.empty()) {
    EXPECT_EQ(warning, std::nullopt);
    return;
  }
  ASSERT_TRUE(warning.has_value());
  EXPECT_EQ(*warning, "Settings file \"" + file.string() +
                          "\" can be read by other users and holds a secret in " + GetParam().keys +
                          "; make it readable by its owner only (chmod 600)");
  for (const char* value : {"S3CRET-KEY", "hunter2", "T0KEN"}) {
    EXPECT_EQ(warning->find(value), std::string::npos) << value;
  }
}

using std::filesystem::perms;
constexpr perms kOwnerOnly = perms::owner_read | perms::owner_write;
const std::string kSecretAuth =
    "[services]\nauth_url = \"https://a.example/signup?key=S3CRET-KEY\"\n";
const std::string kSecretBoth =
    "[services]\ndatabase_url = \"https://me:hunter2@db.example/root\"\n"
    "auth_url = \"https://a.example/signup?token=T0KEN\"\n";
const std::string kNoSecret = "[services]\nauth_url = \"https://a.example/signup\"\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceSettingsExposureTest,
    ::testing::Values(
        ExposureCase{"OthersRead", kSecretAuth, kOwnerOnly | perms::others_read,
                     "services.auth_url"},
        ExposureCase{"GroupRead", kSecretAuth, kOwnerOnly | perms::group_read, "services.auth_url"},
        ExposureCase{"BothKeys", kSecretBoth, kOwnerOnly | perms::group_read | perms::others_read,
                     "services.database_url, services.auth_url"},
        ExposureCase{"OwnerOnly", kSecretBoth, kOwnerOnly, ""},
        ExposureCase{"OthersWriteOnly", kSecretAuth, kOwnerOnly | perms::others_write, ""},
        ExposureCase{"NoSecret", kNoSecret, kOwnerOnly | perms::others_read, ""}),
    [](const auto& test) { return test.param.name; });

TEST(ServiceSettings, SecretBearingKeysComeFromTheAddressesOnly) {
  ServiceSettings settings = ServiceSettings::Defaults("/content");
  EXPECT_TRUE(SecretBearingKeys(settings).empty());
  settings.databaseUrl = "https://db.example/root?auth=abc";
  EXPECT_EQ(SecretBearingKeys(settings), std::vector<std::string>{"services.database_url"});
}

TEST(ServiceSettings, UnreadableFileIsNamed) {
  testing::ScratchDir dir;
  ServiceSettings settings;
  auto error = LoadServiceSettings(dir.path() / "absent.toml", settings);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "Settings file \"" + (dir.path() / "absent.toml").string() +
                        "\" cannot be read: No such file or directory");
}

TEST(ServiceSettings, AFolderWhereTheFileShouldBeIsNamed) {
  testing::ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "settings.toml");
  ServiceSettings settings;
  auto error = LoadServiceSettings(dir.path() / "settings.toml", settings);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "Settings file \"" + (dir.path() / "settings.toml").string() +
                        "\" cannot be read: Is a directory");
}

TEST(ServiceSettings, CommandLineOverridesReplaceOnlyWhatTheyGive) {
  ServiceSettings settings = ServiceSettings::Defaults("/content");
  settings.authUrl = "https://auth.example";
  ServiceSettingsOverrides overrides;
  overrides.database = "rest";
  overrides.databaseUrl = "http://127.0.0.1:8080";
  ASSERT_EQ(ApplyOverrides(overrides, settings), std::nullopt);
  EXPECT_EQ(settings.database, DatabaseKind::Rest);
  EXPECT_EQ(settings.databaseUrl, "http://127.0.0.1:8080");
  EXPECT_EQ(settings.authUrl, "https://auth.example");
  EXPECT_EQ(ValidateServiceSettings(settings), std::nullopt);

  ServiceSettingsOverrides file;
  file.databaseFile = "/tmp/other.json";
  file.definitionsDocumentId = "other-doc";
  ASSERT_EQ(ApplyOverrides(file, settings), std::nullopt);
  EXPECT_EQ(settings.databaseFile, std::filesystem::path("/tmp/other.json"));
  EXPECT_EQ(settings.definitionsDocumentId, "other-doc");
}

TEST(ServiceSettings, BadOverrideIsReportedAndChangesNothing) {
  ServiceSettings settings = ServiceSettings::Defaults("/content");
  ServiceSettingsOverrides overrides;
  overrides.database = "sql";
  overrides.databaseUrl = "http://ignored";
  auto error = ApplyOverrides(overrides, settings);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(
      *error,
      "The database chosen on the command line, \"sql\", is neither \"embedded\" nor \"rest\"");
  EXPECT_EQ(settings.databaseUrl, "");
}

TEST(ServiceSettings, ValidationNamesWhatIsMissingOrUnusable) {
  auto rest = [](std::string databaseUrl, std::string authUrl) {
    ServiceSettings settings;
    settings.database = DatabaseKind::Rest;
    settings.databaseUrl = std::move(databaseUrl);
    settings.authUrl = std::move(authUrl);
    return settings;
  };
  std::string needs = "The REST database needs both services.database_url and services.auth_url";
  EXPECT_EQ(ValidateServiceSettings(rest("https://db", "")),
            needs + "; missing: services.auth_url");
  EXPECT_EQ(ValidateServiceSettings(rest("", "")),
            needs + "; missing: services.database_url, services.auth_url");
  EXPECT_EQ(ValidateServiceSettings(ServiceSettings{}),
            "The embedded database needs a file (services.database_file)");

  ServiceSettings badId = ServiceSettings::Defaults("/content");
  for (auto [id, problem] : {std::pair{"a/b", "it contains '/'"},
                             {"a.b", "key \"a.b\" contains '.'"},
                             {"", "a key is empty"}}) {
    badId.definitionsDocumentId = id;
    EXPECT_EQ(ValidateServiceSettings(badId), "services.definitions_document_id \"" +
                                                  std::string(id) +
                                                  "\" cannot name a database node: " + problem);
  }
}

TEST(HostedServicesFactory, BuildsTheImplementationTheSettingsChoose) {
  ServiceSettings settings = ServiceSettings::Defaults("/content");
  MainThreadQueue queue;
  ServicePump pump(queue);
  auto embedded = CreateHostedServices(settings, "device", pump);
  auto* local = dynamic_cast<EmbeddedHostedServices*>(embedded.get());
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->databaseFile(), settings.databaseFile);
  settings.database = DatabaseKind::Rest;
  auto rest = CreateHostedServices(settings, "device", pump);
  EXPECT_NE(dynamic_cast<RestHostedServices*>(rest.get()), nullptr);
}

}  // namespace
}  // namespace tw::platform
