// Choosing the embedded or the REST implementation.
#include "platform/database/hosted_services_factory.hpp"

#include "platform/database/embedded_services.hpp"
#include "platform/database/rest_services.hpp"

namespace tw::platform {

// Picks the implementation from the database setting: REST when it says so, the embedded JSON file
// for any other value. Either way completions go to the pump's queue.
std::unique_ptr<HostedServices> CreateHostedServices(const ServiceSettings& settings,
                                                     std::string deviceIdentifier,
                                                     ServicePump& pump) {
  if (settings.database == DatabaseKind::Rest) {
    // REST also takes the pump itself, for its HTTP client; the device identifier plays no part
    // here.
    return std::make_unique<RestHostedServices>(
        RestEndpoints{settings.databaseUrl, settings.authUrl}, pump.queue(), &pump,
        settings.limits);
  }
  return std::make_unique<EmbeddedHostedServices>(settings.databaseFile,
                                                  std::move(deviceIdentifier), pump.queue());
}

}  // namespace tw::platform
