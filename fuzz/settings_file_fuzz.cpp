// Fuzz target for the settings file: any bytes as its TOML text give the services' settings (and
// the sandbox store's and ad SDK's) or an error that names the file, and an error leaves the
// settings as they were.
#include "fuzz_support.hpp"
#include "platform/settings/sandbox_settings.hpp"
#include "platform/settings/service_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::QuietLog();
  const std::filesystem::path source = "/settings/tilewarden.toml";
  const auto defaults = tw::platform::ServiceSettings::Defaults("/content");
  auto settings = defaults;
  // The sandbox store's and ad SDK's tables of the same text: settings or an error naming the
  // file, with the settings untouched.
  tw::platform::SandboxSettings sandbox;
  sandbox.store.prices["kept"] = "1 €";
  const auto sandboxBefore = sandbox;
  if (auto sandboxError =
          tw::platform::ParseSandboxSettings(tw::fuzz::Text(data, size), source, sandbox)) {
    tw::fuzz::Check(sandboxError->find(source.string()) != std::string::npos);
    tw::fuzz::Check(sandbox == sandboxBefore);
  } else {
    tw::fuzz::Check(sandbox.store.prices.count("kept") == 1);
  }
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
