// Settings resolution for the hosted services.
#include "app/service_setup.hpp"

#include <cstdlib>
#include <filesystem>
#include <tw/build_info.hpp>

#include "engine/application.hpp"
#include "engine/log.hpp"

namespace tw::app {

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
    if (auto problem = platform::LoadEventSettings(file, settings.events)) {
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
  // The event service's variables win over the file; the exposure warning above is about the
  // file alone.
  if (auto problem = platform::ApplyEventEnvironment(settings.events, &std::getenv)) {
    error = *problem;
    return std::nullopt;
  }
  if (auto problem = platform::ValidateEventSettings(settings.events)) {
    error = *problem;
    return std::nullopt;
  }
  return settings;
}

}  // namespace tw::app
