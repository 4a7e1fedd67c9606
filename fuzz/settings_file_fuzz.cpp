// Fuzz target for the settings file: any bytes as its TOML text give the services' settings or
// an error that names the file, and an error leaves the settings as they were.
#include "fuzz_support.hpp"
#include "platform/settings/service_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::QuietLog();
  const std::filesystem::path source = "/settings/tilewarden.toml";
  const auto defaults = tw::platform::ServiceSettings::Defaults("/content");
  auto settings = defaults;
  auto error = tw::platform::ParseServiceSettings(tw::fuzz::Text(data, size), source, settings);
  if (error) {
    tw::fuzz::Check(error->find(source.string()) != std::string::npos);
    tw::fuzz::Check(settings.databaseFile == defaults.databaseFile &&
                    settings.databaseUrl == defaults.databaseUrl &&
                    settings.authUrl == defaults.authUrl &&
                    settings.definitionsDocumentId == defaults.definitionsDocumentId);
    return 0;
  }
  (void)tw::platform::ValidateServiceSettings(settings);
  return 0;
}
