// Builds the hosted services that the settings choose.
#pragma once

#include <memory>
#include <string>

#include "platform/database/hosted_services.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "platform/settings/service_settings.hpp"

namespace tw::platform {

// Settings should have passed ValidateServiceSettings; REST services with a missing address
// still start and report it through their dependency check.
// Their completions arrive through `pump`'s queue, and the pump polls their HTTP client.
std::unique_ptr<HostedServices> CreateHostedServices(const ServiceSettings& settings,
                                                     std::string deviceIdentifier,
                                                     ServicePump& pump);

}  // namespace tw::platform
