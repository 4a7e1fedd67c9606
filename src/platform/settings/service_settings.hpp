// Deployment settings of the hosted services: which database to use and where it is, and the id
// of the definitions document. Read from the [services] table of a TOML settings file, then
// overridden from the command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/http_message.hpp"
#include "platform/settings/event_settings.hpp"

namespace tw::platform {

enum class DatabaseKind { Embedded, Rest };

// The definitions document of the content shipped with the game.
inline constexpr std::string_view kDefaultDefinitionsDocumentId =
    "tw1-definitions-main-00000000000000000000000";
static_assert(kDefaultDefinitionsDocumentId.size() == 44);

// The embedded database's file name inside the content folder.
inline constexpr std::string_view kDefaultDatabaseFileName = "database.json";

// The table of the settings file these settings live in; other tables belong to other services.
inline constexpr std::string_view kServiceSettingsTable = "services";

struct ServiceSettings {
  DatabaseKind database = DatabaseKind::Embedded;
  std::filesystem::path databaseFile;  // the embedded database
  std::string databaseUrl;             // REST: the database's base address
  std::string authUrl;                 // REST: the anonymous sign-in address
  std::string definitionsDocumentId{kDefaultDefinitionsDocumentId};
  // REST: the connect and total time limits of every request (connect_timeout_s,
  // request_timeout_s, in seconds) and the largest answer read (a constant).
  RequestLimits limits;
  // The event collection service ([events] and the environment, event_settings.hpp); its
  // requests use `limits` too.
  EventSettings events;

  // The defaults: the embedded database shipped in `contentDir`.
  static ServiceSettings Defaults(const std::filesystem::path& contentDir);
};

// What the command line may set; an absent value leaves the setting as it is.
struct ServiceSettingsOverrides {
  std::optional<std::string> database;  // "embedded" or "rest"
  std::optional<std::filesystem::path> databaseFile;
  std::optional<std::string> databaseUrl;
  std::optional<std::string> authUrl;
  std::optional<std::string> definitionsDocumentId;
};

std::optional<DatabaseKind> ParseDatabaseKind(std::string_view text);  // any case
std::string_view DatabaseKindName(DatabaseKind kind);

// Each returns an error text naming the file, the key or the option that is wrong, and leaves
// `settings` unchanged on error.
//
// Reads the [services] table of a TOML file; keys it leaves out keep their values, unknown keys
// are errors. Time limits are numbers of seconds, above zero and at most an hour. A relative
// database_file is taken relative to the settings file's folder.
[[nodiscard]] std::optional<std::string> LoadServiceSettings(const std::filesystem::path& file,
                                                             ServiceSettings& settings);
// The same for TOML text; `source` names it in messages and anchors relative paths.
[[nodiscard]] std::optional<std::string> ParseServiceSettings(std::string_view toml,
                                                              const std::filesystem::path& source,
                                                              ServiceSettings& settings);
[[nodiscard]] std::optional<std::string> ApplyOverrides(const ServiceSettingsOverrides& overrides,
                                                        ServiceSettings& settings);
// Whether the settings can work: the chosen database has what it needs (REST needs both
// addresses) and the document id can name a node.
[[nodiscard]] std::optional<std::string> ValidateServiceSettings(const ServiceSettings& settings);

// The qualified keys (services.auth_url…) whose values hold a secret: a password in an
// address's user part or the value of a secret-named parameter such as key= or token=; then
// those of the event service (events.password…).
std::vector<std::string> SecretBearingKeys(const ServiceSettings& settings);
// A one-line warning naming `file` and the keys, never their values, when `fromFile` (the
// settings as that file left them) holds a secret and the file can be read by its group or by
// others; nothing otherwise.
[[nodiscard]] std::optional<std::string> ExposedSecretsWarning(const std::filesystem::path& file,
                                                               const ServiceSettings& fromFile);

}  // namespace tw::platform
