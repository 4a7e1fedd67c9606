// Fuzz target for the settings file: any bytes as its TOML text give the services' settings (and
// the sandbox store's and ad SDK's) or an error that names the file, and an error leaves the
// settings as they were; the same for the spreadsheet service's [sheet] table, whose base
// address, once read, is always usable, and the event service's [events] table, whose errors
// never show its password.
#include "fuzz_support.hpp"
#include "platform/settings/event_settings.hpp"
#include "platform/settings/sandbox_settings.hpp"
#include "platform/settings/service_settings.hpp"
#include "platform/settings/sheet_settings.hpp"

namespace {

void CheckSheetSettings(const std::string& text, const std::filesystem::path& source) {
  const tw::platform::SheetSettings before{"http://kept.example"};
  auto sheet = before;
  if (auto error = tw::platform::ParseSheetSettings(text, source, sheet)) {
    tw::fuzz::Check(error->find(source.string()) != std::string::npos);
    tw::fuzz::Check(sheet.baseUrl == before.baseUrl);
    return;
  }
  tw::fuzz::Check(tw::platform::ProblemWithSheetBaseUrl(sheet.baseUrl).empty());
}

}  // namespace

namespace {

void CheckEventSettings(const std::string& toml, const std::filesystem::path& source) {
  const tw::platform::EventSettings before{"https://kept.test/e", "kept", "KEPT-PASSWORD-VALUE"};
  auto events = before;
  if (auto error = tw::platform::ParseEventSettings(toml, source, events)) {
    tw::fuzz::Check(error->find(source.string()) != std::string::npos);
    tw::fuzz::Check(events.url == before.url && events.user == before.user &&
                    events.password == before.password);
    return;
  }
  // Whatever the table set, the check's verdict does not depend on the password's value, so it
  // cannot repeat it.
  auto other = events;
  if (!other.password.empty()) other.password = "P";
  tw::fuzz::Check(tw::platform::ValidateEventSettings(events) ==
                  tw::platform::ValidateEventSettings(other));
  tw::fuzz::Check(events.user.find(':') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::QuietLog();
  const std::filesystem::path source = "/settings/tilewarden.toml";
  const auto defaults = tw::platform::ServiceSettings::Defaults("/content");
  auto settings = defaults;
  CheckSheetSettings(tw::fuzz::Text(data, size), source);
  CheckEventSettings(tw::fuzz::Text(data, size), source);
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
