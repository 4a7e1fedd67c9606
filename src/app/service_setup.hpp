// Resolves the hosted-services settings from the defaults, the settings file and the command line.
#pragma once

#include <optional>
#include <string>

#include "app/command_line.hpp"
#include "platform/settings/sandbox_settings.hpp"
#include "platform/settings/service_settings.hpp"
#include "platform/settings/sheet_settings.hpp"

namespace tw::app {

// The shipped embedded database, then the settings file (the one named on the command line, or
// settings.toml in the data folder when it exists), then the command line; the event service's
// settings from the file's [events] table, then the TILEWARDEN_EVENTS_* variables. Empty with
// `error` naming the file, key, option or variable when something is wrong.
std::optional<platform::ServiceSettings> ResolveServiceSettings(const Options& options,
                                                                std::string& error);

// The spreadsheet service's settings: the [sheet] table of the same settings file, then
// `baseUrl` from the command line when given. Empty with `error` naming the file, the key or the
// option when something is wrong, or when no base address is set anywhere.
std::optional<platform::SheetSettings> ResolveSheetSettings(
    const Options& options, const std::optional<std::string>& baseUrl, std::string& error);

// The sandbox store's and ad SDK's settings the same way: the defaults, the same settings file's
// [store] and [ads] tables, then --store-outcome, --ads-rewarded and --ads-interstitial.
std::optional<platform::SandboxSettings> ResolveSandboxSettings(const Options& options,
                                                                std::string& error);

}  // namespace tw::app
