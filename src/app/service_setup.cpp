// Settings resolution for the hosted services.
#include "app/service_setup.hpp"

#include <filesystem>
#include <tw/build_info.hpp>

#include "engine/application.hpp"
#include "engine/log.hpp"

namespace tw::app {
namespace {

// The settings file of the run: the one named on the command line, else settings.toml in the
// data folder when there is one; empty when there is none.
std::filesystem::path RunSettingsFile(const Options& options) {
  std::filesystem::path file = options.settingsFile;
  if (file.empty()) {
    auto inDataFolder = engine::Application::PersistentDataPath() / "settings.toml";
    if (std::filesystem::exists(inDataFolder)) file = inDataFolder;
  }
  return file;
}

}  // namespace

std::optional<platform::SandboxSettings> ResolveSandboxSettings(const Options& options,
                                                                std::string& error) {
  platform::SandboxSettings settings;
  std::filesystem::path file = RunSettingsFile(options);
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
  std::filesystem::path file = options.settingsFile;
  if (file.empty()) {
    auto inDataFolder = engine::Application::PersistentDataPath() / "settings.toml";
    if (std::filesystem::exists(inDataFolder)) file = inDataFolder;
  }
  if (!file.empty()) {
    if (auto problem = platform::LoadServiceSettings(file, settings)) {
      error = *problem;
      return std::nullopt;
    }
    if (auto warning = platform::ExposedSecretsWarning(file, settings)) {
      engine::log::Warning(*warning);
    }
  }
  if (auto problem = platform::ApplyOverrides(options.services, settings)) {
    error = *problem;
    return std::nullopt;
  }
  if (auto problem = platform::ValidateServiceSettings(settings)) {
    error = *problem;
    return std::nullopt;
  }
  return settings;
}

}  // namespace tw::app
