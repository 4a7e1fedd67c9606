// Deployment settings of the event collection service: its address and the basic-auth user and
// password. Read from the [events] table of the settings file, then from the environment, which
// wins. Never built into the program and never logged.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::platform {

inline constexpr std::string_view kEventSettingsTable = "events";

// The variables that override the file's values; an empty variable counts as unset.
inline constexpr const char* kEventsUrlVariable = "TILEWARDEN_EVENTS_URL";
inline constexpr const char* kEventsUserVariable = "TILEWARDEN_EVENTS_USER";
inline constexpr const char* kEventsPasswordVariable = "TILEWARDEN_EVENTS_PASSWORD";

struct EventSettings {
  // The endpoint; every ":event_name:" in it is replaced by the event's name. Empty: events are
  // kept queued and never sent.
  std::string url;
  std::string user;
  std::string password;
};

// Each returns an error text naming the file, the key or the variable that is wrong (never a
// value of the password), and leaves `settings` unchanged on error.
//
// Reads the [events] table of TOML text; keys it leaves out keep their values, unknown keys and
// values that are not text are errors. `source` names the text in messages.
[[nodiscard]] std::optional<std::string> ParseEventSettings(std::string_view toml,
                                                            const std::filesystem::path& source,
                                                            EventSettings& settings);
[[nodiscard]] std::optional<std::string> LoadEventSettings(const std::filesystem::path& file,
                                                           EventSettings& settings);

// Reads the variable of that name; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;
// Takes the TILEWARDEN_EVENTS_* variables that are set over the values there are.
[[nodiscard]] std::optional<std::string> ApplyEventEnvironment(EventSettings& settings,
                                                               const EnvironmentLookup& lookup);

// Whether the settings can work: no address at all, or a well-formed http(s) address together
// with a user and a password.
[[nodiscard]] std::optional<std::string> ValidateEventSettings(const EventSettings& settings);

// The qualified keys (events.password, events.url when its address carries a secret) whose
// values are secrets.
std::vector<std::string> EventSecretKeys(const EventSettings& settings);

}  // namespace tw::platform
