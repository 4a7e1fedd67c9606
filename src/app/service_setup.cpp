// Settings resolution for the hosted services.
#include "app/service_setup.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <tw/build_info.hpp>

#include "engine/application.hpp"
#include "engine/log.hpp"
#include "platform/http/url.hpp"

namespace tw::app {
namespace {

// The settings file named on the command line, or settings.toml in the data folder when it
// exists; empty when there is none.
std::filesystem::path SettingsFileInUse(const Options& options) {
  // A file named on the command line is returned without checking that it exists, so the loaders
  // are handed that path and the defaults are not used silently in its place.
  std::filesystem::path file = options.settingsFile;
  if (file.empty()) {
    auto inDataFolder = engine::Application::PersistentDataPath() / "settings.toml";
    // A missing settings.toml is normal, so `file` stays empty and the callers skip their loading
    // step.
    if (std::filesystem::exists(inDataFolder)) file = inDataFolder;
  }
  return file;
}

}  // namespace

// Each step writes over the same `settings`, so the later source wins: defaults, then file, then
// command line. The first problem ends the work, and a half-filled result is never returned.
std::optional<platform::SandboxSettings> ResolveSandboxSettings(const Options& options,
                                                                std::string& error) {
  platform::SandboxSettings settings;
  std::filesystem::path file = SettingsFileInUse(options);
  if (!file.empty()) {
    if (auto problem = platform::LoadSandboxSettings(file, settings)) {
      error = *problem;
      return std::nullopt;
    }
  }
  if (auto problem = platform::ApplySandboxOverrides(options.sandbox, settings)) {
    error = *problem;
    return std::nullopt;
  }
  return settings;
}

std::optional<platform::ServiceSettings> ResolveServiceSettings(const Options& options,
                                                                std::string& error) {
  auto settings = platform::ServiceSettings::Defaults(build::kContentDir);
  std::filesystem::path file = SettingsFileInUse(options);
  if (!file.empty()) {
    if (auto problem = platform::LoadServiceSettings(file, settings)) {
      error = *problem;
      return std::nullopt;
    }
    // The same file is read a second time for the event settings, which have their own loader and
    // are checked separately at the end.
    if (auto problem = platform::LoadEventSettings(file, settings.events)) {
      error = *problem;
      return std::nullopt;
    }
    // A warning is only logged and does not stop the start-up. It has to run before
    // ApplyOverrides, or values from the command line would be judged as if they stood in the
    // file.
    if (auto warning = platform::ExposedSecretsWarning(file, settings)) {
      engine::log::Warning(*warning);
    }
  }
  if (auto problem = platform::ApplyOverrides(options.services, settings)) {
    error = *problem;
    return std::nullopt;
  }
  // Validation follows the overrides so that it judges the values that will be used, whichever
  // source they came from.
  if (auto problem = platform::ValidateServiceSettings(settings)) {
    error = *problem;
    return std::nullopt;
  }
  // The event service's variables win over the file; the exposure warning above is about the
  // file alone.
  if (auto problem = platform::ApplyEventEnvironment(settings.events, &std::getenv)) {
    error = *problem;
    return std::nullopt;
  }
  // This check waits for the environment variables, because they can still replace what the file
  // set.
  if (auto problem = platform::ValidateEventSettings(settings.events)) {
    error = *problem;
    return std::nullopt;
  }
  return settings;
}

std::optional<platform::SheetSettings> ResolveSheetSettings(
    const Options& options, const std::optional<std::string>& baseUrl, std::string& error) {
  platform::SheetSettings settings;
  if (std::filesystem::path file = SettingsFileInUse(options); !file.empty()) {
    // Without a settings file this step is skipped, and an address from the command line is enough
    // on its own.
    if (auto problem = platform::LoadSheetSettings(file, settings)) {
      error = *problem;
      return std::nullopt;
    }
  }
  if (baseUrl) {
    if (std::string problem = platform::ProblemWithSheetBaseUrl(*baseUrl); !problem.empty()) {
      // The address is echoed through RedactUrl because a URL can carry credentials, and this
      // message is meant to be shown.
      error = fmt::format("--base-url \"{}\" is not usable: {}", platform::RedactUrl(*baseUrl),
                          problem);
      return std::nullopt;
    }
    settings.baseUrl = *baseUrl;
  }
  // Tested only after both sources have had their turn, so it fails just when neither gave an
  // address.
  if (settings.baseUrl.empty()) {
    error = fmt::format(
        "no address of the spreadsheet service: give --base-url or set {}.base_url "
        "in the settings file",
        platform::kSheetSettingsTable);
    return std::nullopt;
  }
  return settings;
}

}  // namespace tw::app
