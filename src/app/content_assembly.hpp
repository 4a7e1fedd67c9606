// Builds the host's object tree: the content that an engine's editor would hold.
#pragma once

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "platform/settings/service_settings.hpp"

namespace tw::common {
class AppController;
}

namespace tw::app {

// Creates the "App" object with the host and one child object per extension, in start-up order
// for extensions that do not depend on each other.
common::AppController& AssembleApplication(engine::World& world, const platform::ServiceSettings& services);

}  // namespace tw::app
