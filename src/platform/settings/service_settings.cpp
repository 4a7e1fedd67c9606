// Loading, overriding and checking the hosted services' settings.
#include "platform/settings/service_settings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "engine/ascii.hpp"
#include "platform/database/database_path.hpp"
#include "platform/http/url.hpp"
#include "platform/settings/settings_document.hpp"

namespace tw::platform {
namespace {

// Turns TOML text and command-line choices into one ServiceSettings and judges the result. Text
// goes from LoadServiceSettings through ParseServiceSettings into ReadTable, which checks every
// key's name and kind before it takes any value; ApplyOverrides then lays the command line on top.
// These steps work on a copy and assign it to the caller's settings only at the end, so an error
// changes nothing. Errors come back as text, with nullopt for success. ValidateServiceSettings is
// a separate step, because an address missing from the file may still come from an override.
constexpr std::string_view kDatabaseKey = "database";
constexpr std::string_view kDatabaseFileKey = "database_file";
constexpr std::string_view kDatabaseUrlKey = "database_url";
constexpr std::string_view kAuthUrlKey = "auth_url";
constexpr std::string_view kDocumentIdKey = "definitions_document_id";
constexpr std::string_view kConnectTimeoutKey = "connect_timeout_s";
constexpr std::string_view kRequestTimeoutKey = "request_timeout_s";
// ReadTable refuses a key that isn't listed here, so a new setting needs an entry here as well as
// the code that reads it.
constexpr std::array<std::string_view, 7> kKnownKeys = {
    kDatabaseKey,   kDatabaseFileKey,   kDatabaseUrlKey,   kAuthUrlKey,
    kDocumentIdKey, kConnectTimeoutKey, kRequestTimeoutKey};
// Keys that hold numbers. ReadTable exempts them from its rule that a value must be text and
// leaves their check to ReadSeconds.
constexpr std::array<std::string_view, 2> kSecondsKeys = {kConnectTimeoutKey, kRequestTimeoutKey};
// A limit longer than this is a typo (minutes or milliseconds for seconds), not a wish.
constexpr double kLongestLimitSeconds = 3600;

std::string QualifiedKey(std::string_view key) {
  return fmt::format("{}.{}", kServiceSettingsTable, key);
}

// A time limit in seconds, a whole or fractional number; returns what is wrong with it.
std::optional<std::string> ReadSeconds(const toml::node& node, std::string_view key,
                                       std::chrono::milliseconds& limit) {
  // Integers and floating-point values both pass, so 5 and 2.5 are fine, while the text "5" ends
  // in the error below.
  std::optional<double> seconds = node.is_number() ? node.value<double>() : std::nullopt;
  if (!seconds) {
    return fmt::format("{} must be a number of seconds, not {}", QualifiedKey(key),
                       TomlKindName(node));
  }
  // At least a millisecond: a limit of zero would mean no limit at all to the HTTP client.
  auto milliseconds = std::chrono::duration<double, std::milli>(*seconds * 1000.0);
  // Written as a negated "in range" so that TOML's nan, which fails every comparison, is refused
  // too. For example, 0.0004 gives 0.4 ms and is refused, 0.001 gives exactly 1 ms and passes, and
  // 3600 is the last value allowed.
  if (!(milliseconds.count() >= 1.0 && *seconds <= kLongestLimitSeconds)) {
    return fmt::format("{} must be above 0 and at most {} seconds, not {}", QualifiedKey(key),
                       kLongestLimitSeconds, *seconds);
  }
  // Rounds to whole milliseconds: 2.5 becomes 2500 and 0.0014 becomes 1. The check above has
  // already ruled out anything below 1, so rounding can't produce zero.
  limit = std::chrono::round<std::chrono::milliseconds>(milliseconds);
  return std::nullopt;
}

// Reads the [services] table into `settings`; returns what is wrong, without the file's name.
std::optional<std::string> ReadTable(const toml::table& table, const std::filesystem::path& folder,
                                     ServiceSettings& settings) {
  // A first pass over names and kinds alone. A misspelt key is reported instead of silently
  // leaving its setting at the old value.
  for (const auto& [key, node] : table) {
    if (std::find(kKnownKeys.begin(), kKnownKeys.end(), key.str()) == kKnownKeys.end()) {
      return fmt::format("{} is not a known setting (known: {})", QualifiedKey(key.str()),
                         fmt::join(kKnownKeys, ", "));
    }
    bool isSeconds =
        std::find(kSecondsKeys.begin(), kSecondsKeys.end(), key.str()) != kSecondsKeys.end();
    if (!isSeconds && !node.is_string()) {
      return fmt::format("{} must be text, not {}", QualifiedKey(key.str()), TomlKindName(node));
    }
  }
  // Pairs each key with the field it fills. The connect limit may already be written when the
  // request limit fails, which is harmless because the caller passes a copy.
  for (auto [key, limit] : {std::pair{kConnectTimeoutKey, &settings.limits.connect},
                            {kRequestTimeoutKey, &settings.limits.total}}) {
    if (const toml::node* node = table.get(key)) {
      if (auto problem = ReadSeconds(*node, key, *limit)) return problem;
    }
  }
  // The first pass has proved these values to be text, so nullopt here means the key is absent and
  // its setting stays as it was.
  auto text = [&](std::string_view key) { return table[key].value<std::string>(); };
  if (auto kind = text(kDatabaseKey)) {
    auto parsed = ParseDatabaseKind(*kind);
    if (!parsed) {
      return fmt::format("{} must be \"embedded\" or \"rest\", not \"{}\"",
                         QualifiedKey(kDatabaseKey), *kind);
    }
    settings.database = *parsed;
  }
  if (auto file = text(kDatabaseFileKey)) {
    std::filesystem::path path(*file);
    // With the settings file in /etc/game, "data/db.json" becomes /etc/game/data/db.json, and an
    // absolute path stays as written. An empty path is kept empty, since joining it would yield
    // the folder itself and hide the missing file from ValidateServiceSettings.
    settings.databaseFile = path.is_relative() && !path.empty() ? folder / path : path;
  }
  if (auto url = text(kDatabaseUrlKey)) settings.databaseUrl = *url;
  if (auto url = text(kAuthUrlKey)) settings.authUrl = *url;
  if (auto id = text(kDocumentIdKey)) settings.definitionsDocumentId = *id;
  return std::nullopt;
}

}  // namespace

ServiceSettings ServiceSettings::Defaults(const std::filesystem::path& contentDir) {
  ServiceSettings settings;
  // Only the file depends on the content folder; the other fields keep their initializers from the
  // struct.
  settings.databaseFile = contentDir / kDefaultDatabaseFileName;
  return settings;
}

std::optional<DatabaseKind> ParseDatabaseKind(std::string_view text) {
  // Lowercasing first lets "REST" and "Rest" match. The callers word the error, as each names a
  // different origin.
  std::string lower = engine::AsciiLowercase(text);
  if (lower == "embedded") return DatabaseKind::Embedded;
  if (lower == "rest") return DatabaseKind::Rest;
  return std::nullopt;
}

std::string_view DatabaseKindName(DatabaseKind kind) {
  return kind == DatabaseKind::Rest ? "rest" : "embedded";
}

std::optional<std::string> ParseServiceSettings(std::string_view toml,
                                                const std::filesystem::path& source,
                                                ServiceSettings& settings) {
  ServiceSettings read = settings;
  auto problem = ReadSettingsDocument(toml, source, [&](const toml::table& document) {
    const toml::table* services = nullptr;
    if (auto wrong = FindSettingsTable(document, kServiceSettingsTable, services)) return wrong;
    return services ? ReadTable(*services, source.parent_path(), read) : std::nullopt;
  });
  if (!problem) settings = std::move(read);
  return problem;
}

std::optional<std::string> LoadServiceSettings(const std::filesystem::path& file,
                                               ServiceSettings& settings) {
  std::string text;
  if (auto problem = ReadSettingsText(file, text)) return problem;
  return ParseServiceSettings(text, file, settings);
}

std::optional<std::string> ApplyOverrides(const ServiceSettingsOverrides& overrides,
                                          ServiceSettings& settings) {
  ServiceSettings changed = settings;
  if (overrides.database) {
    auto kind = ParseDatabaseKind(*overrides.database);
    if (!kind) {
      return fmt::format(
          "The database chosen on the command line, \"{}\", is neither "
          "\"embedded\" nor \"rest\"",
          *overrides.database);
    }
    changed.database = *kind;
  }
  // Taken as given: unlike the file's database_file, a relative path here isn't joined to the
  // settings file's folder.
  if (overrides.databaseFile) changed.databaseFile = *overrides.databaseFile;
  if (overrides.databaseUrl) changed.databaseUrl = *overrides.databaseUrl;
  if (overrides.authUrl) changed.authUrl = *overrides.authUrl;
  if (overrides.definitionsDocumentId) {
    changed.definitionsDocumentId = *overrides.definitionsDocumentId;
  }
  settings = std::move(changed);
  return std::nullopt;
}

std::optional<std::string> ValidateServiceSettings(const ServiceSettings& settings) {
  // Only the chosen database is checked, so empty REST addresses don't matter while the embedded
  // one is in use, and the other way round.
  if (settings.database == DatabaseKind::Embedded && settings.databaseFile.empty()) {
    return fmt::format("The embedded database needs a file ({})", QualifiedKey(kDatabaseFileKey));
  }
  if (settings.database == DatabaseKind::Rest) {
    // Collects both keys before reporting, so a user who left out both addresses learns it from
    // one message.
    std::vector<std::string> missing;
    if (settings.databaseUrl.empty()) missing.push_back(QualifiedKey(kDatabaseUrlKey));
    if (settings.authUrl.empty()) missing.push_back(QualifiedKey(kAuthUrlKey));
    if (!missing.empty()) {
      return fmt::format("The REST database needs both {} and {}; missing: {}",
                         QualifiedKey(kDatabaseUrlKey), QualifiedKey(kAuthUrlKey),
                         fmt::join(missing, ", "));
    }
  }
  const std::string& id = settings.definitionsDocumentId;
  // The slash is tested first and has its own wording; other ids go to ProblemWithKey, whose empty
  // answer means the id can be used. This applies to both kinds of database.
  std::string problem =
      id.find('/') != std::string::npos ? std::string("it contains '/'") : ProblemWithKey(id);
  if (!problem.empty()) {
    return fmt::format("{} \"{}\" cannot name a database node: {}", QualifiedKey(kDocumentIdKey),
                       id, problem);
  }
  return std::nullopt;
}

std::vector<std::string> SecretBearingKeys(const ServiceSettings& settings) {
  std::vector<std::string> keys;
  for (auto [key, url] : {std::pair{kDatabaseUrlKey, &settings.databaseUrl},
                          std::pair{kAuthUrlKey, &settings.authUrl}}) {
    if (!UrlSecrets(*url).empty()) keys.push_back(QualifiedKey(key));
  }
  for (std::string& key : EventSecretKeys(settings.events)) keys.push_back(std::move(key));
  return keys;
}

std::optional<std::string> ExposedSecretsWarning(const std::filesystem::path& file,
                                                 const ServiceSettings& fromFile) {
  using std::filesystem::perms;
  // Keys come first: without a secret the file's permissions don't matter and aren't looked up.
  auto keys = SecretBearingKeys(fromFile);
  if (keys.empty()) return std::nullopt;
  std::error_code error;
  perms mode = std::filesystem::status(file, error).permissions();
  // One read bit for group or others is enough to warn: mode 0640 warns and 0600 doesn't. If the
  // permissions can't be looked up, there is no warning.
  if (error || (mode & (perms::group_read | perms::others_read)) == perms::none) {
    return std::nullopt;
  }
  return fmt::format(
      "Settings file \"{}\" can be read by other users and holds a secret in {}; make it "
      "readable by its owner only (chmod 600)",
      file.string(), fmt::join(keys, ", "));
}

}  // namespace tw::platform
