// Builds the host's object tree: the content that an engine's editor would hold.
#pragma once

#include "app/battle_content.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "platform/settings/sandbox_settings.hpp"
#include "platform/settings/service_settings.hpp"

namespace tw::common {
class AppController;
}

namespace tw::app {

// The product's name (window title, title screen, user data folder) and package identifier.
inline constexpr const char* kProductName = "Tilewarden";
inline constexpr const char* kPackageIdentifier = "com.tilewarden.game";

// The product's own settings on the current world's application state: version, package
// identifier and the names of its user data folder.
void ApplyProductSettings();

// Creates the "App" object with the host and one child object per extension, ordered so that the
// dependency sort starts them as the game needs: local backend, game model, definitions backend,
// version check, definitions registry, battle controller.
// The sandbox store and ad SDK of `sandbox` are installed in the world's services.
common::AppController& AssembleApplication(engine::World& world,
                                           const platform::ServiceSettings& services,
                                           const BattleOptions& battle = {},
                                           const platform::SandboxSettings& sandbox = {});

}  // namespace tw::app
