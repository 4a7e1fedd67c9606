// Loading, overriding and checking the event collection service's settings.
#include "platform/settings/event_settings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "platform/http/url.hpp"
#include "platform/settings/settings_document.hpp"

namespace tw::platform {
namespace {

constexpr std::string_view kEventsUrlKey = "url";
constexpr std::string_view kEventsUserKey = "user";
constexpr std::string_view kEventsPasswordKey = "password";
constexpr std::array<std::string_view, 3> kEventKeys = {kEventsUrlKey, kEventsUserKey,
                                                        kEventsPasswordKey};

std::string EventKey(std::string_view key) {
  return fmt::format("{}.{}", kEventSettingsTable, key);
}

// Basic authentication joins user and password with ':', so a ':' in the user name would move
// the rest of it into the password. `where` names the key or variable.
std::optional<std::string> ProblemWithUser(std::string_view user, std::string_view where) {
  if (user.find(':') != std::string_view::npos) {
    return fmt::format(
        "{} must not contain ':', which basic authentication cannot carry in a "
        "user name",
        where);
  }
  return std::nullopt;
}

// What is wrong with the address, never the address itself: it may carry a secret.
std::optional<std::string> ProblemWithUrl(std::string_view url, std::string_view where) {
  std::string why;
  if (!url.empty() && !IsWellFormedHttpUrl(url, &why)) {
    return fmt::format("{} is not an http or https address: {}", where,
                       ScrubSecrets(why, UrlSecrets(url)));
  }
  return std::nullopt;
}

std::optional<std::string> ReadEventsTable(const toml::table& table, EventSettings& settings) {
  for (const auto& [key, node] : table) {
    if (std::find(kEventKeys.begin(), kEventKeys.end(), key.str()) == kEventKeys.end()) {
      return fmt::format("{} is not a known setting (known: {})", EventKey(key.str()),
                         fmt::join(kEventKeys, ", "));
    }
    if (!node.is_string()) {
      return fmt::format("{} must be text, not {}", EventKey(key.str()), TomlKindName(node));
    }
  }
  auto text = [&](std::string_view key) { return table[key].value<std::string>(); };
  if (auto url = text(kEventsUrlKey)) {
    if (auto problem = ProblemWithUrl(*url, EventKey(kEventsUrlKey))) return problem;
    settings.url = *url;
  }
  if (auto user = text(kEventsUserKey)) {
    if (auto problem = ProblemWithUser(*user, EventKey(kEventsUserKey))) return problem;
    settings.user = *user;
  }
  if (auto password = text(kEventsPasswordKey)) settings.password = *password;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ParseEventSettings(std::string_view toml,
                                              const std::filesystem::path& source,
                                              EventSettings& settings) {
  EventSettings read = settings;
  auto problem = ReadSettingsDocument(toml, source, [&](const toml::table& document) {
    const toml::table* events = nullptr;
    if (auto wrong = FindSettingsTable(document, kEventSettingsTable, events)) return wrong;
    return events ? ReadEventsTable(*events, read) : std::nullopt;
  });
  if (!problem) settings = std::move(read);
  return problem;
}

std::optional<std::string> LoadEventSettings(const std::filesystem::path& file,
                                             EventSettings& settings) {
  std::string text;
  if (auto problem = ReadSettingsText(file, text)) return problem;
  return ParseEventSettings(text, file, settings);
}

std::optional<std::string> ApplyEventEnvironment(EventSettings& settings,
                                                 const EnvironmentLookup& lookup) {
  auto variable = [&](const char* name) -> std::optional<std::string> {
    const char* value = lookup ? lookup(name) : nullptr;
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
  };
  EventSettings changed = settings;
  if (auto url = variable(kEventsUrlVariable)) {
    if (auto problem = ProblemWithUrl(*url, kEventsUrlVariable)) return problem;
    changed.url = *url;
  }
  if (auto user = variable(kEventsUserVariable)) {
    if (auto problem = ProblemWithUser(*user, kEventsUserVariable)) return problem;
    changed.user = *user;
  }
  if (auto password = variable(kEventsPasswordVariable)) changed.password = *password;
  settings = std::move(changed);
  return std::nullopt;
}

std::optional<std::string> ValidateEventSettings(const EventSettings& settings) {
  if (settings.url.empty()) return std::nullopt;
  if (auto problem = ProblemWithUrl(settings.url, EventKey(kEventsUrlKey))) return problem;
  if (auto problem = ProblemWithUser(settings.user, EventKey(kEventsUserKey))) return problem;
  std::vector<std::string> missing;
  if (settings.user.empty()) missing.push_back(EventKey(kEventsUserKey));
  if (settings.password.empty()) missing.push_back(EventKey(kEventsPasswordKey));
  if (!missing.empty()) {
    return fmt::format(
        "The event service at {} needs a user and a password ({} and {}, or {} and {}); "
        "missing: {}",
        EventKey(kEventsUrlKey), EventKey(kEventsUserKey), EventKey(kEventsPasswordKey),
        kEventsUserVariable, kEventsPasswordVariable, fmt::join(missing, ", "));
  }
  return std::nullopt;
}

std::vector<std::string> EventSecretKeys(const EventSettings& settings) {
  std::vector<std::string> keys;
  if (!UrlSecrets(settings.url).empty()) keys.push_back(EventKey(kEventsUrlKey));
  if (!settings.password.empty()) keys.push_back(EventKey(kEventsPasswordKey));
  return keys;
}

}  // namespace tw::platform
