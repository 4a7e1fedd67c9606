// Resolves the hosted-services settings from the defaults, the settings file and the command line.
#pragma once

#include <optional>
#include <string>

#include "app/command_line.hpp"
#include "platform/settings/sandbox_settings.hpp"
#include "platform/settings/service_settings.hpp"

namespace tw::app {

// The shipped embedded database, then the settings file (the one named on the command line, or
// settings.toml in the data folder when it exists), then the command line. Empty with `error`
// naming the file, key or option when something is wrong.
std::optional<platform::ServiceSettings> ResolveServiceSettings(const Options& options, std::string& error);

// The sandbox store's and ad SDK's settings the same way: the defaults, the same settings file's
// [store] and [ads] tables, then --store-outcome, --ads-rewarded and --ads-interstitial.
std::optional<platform::SandboxSettings> ResolveSandboxSettings(const Options& options,
                                                                std::string& error);

}  // namespace tw::app
