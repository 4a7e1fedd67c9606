// Loading the remote configuration and comparing application versions.
#include "game/model/game_manager.hpp"

#include <utility>

#include "common/app/app_controller.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/ref.hpp"
#include "engine/type_name.hpp"
#include "game/model/version_number.hpp"

namespace tw::game {

// Fetches the configuration record through the definitions backend and compares its version text
// with the running application's. Each Initialize starts a fresh container and lowers the loaded
// flag, which rises only when the load for that same container completes; until then no latest
// version is known and no update is offered. The completion callback tests both the manager and
// the container before writing the flag, yet reports to its caller either way.
void GameManager::Initialize(std::function<void()> onComplete,
                             std::function<void(const std::string&)> onFailed) {
  _config = std::make_shared<ConfigData>();
  configLoaded_ = false;
  auto* backend = common::ExtensionOf<DefinitionsBackendManager>(app());
  std::shared_ptr<common::IDataProvider> provider =
      backend ? backend->GetDataProvider(*_config) : nullptr;
  if (!provider) {
    if (onFailed)
      onFailed(engine::TypeName<GameManager>() + " needs the " +
               engine::TypeName<DefinitionsBackendManager>() +
               " extension to load the configuration");
    return;
  }
  std::weak_ptr<ConfigData> config = _config;
  engine::Ref<GameManager> self(this);
  provider->Load(
      *_config,
      [self, config, onComplete = std::move(onComplete)] {
        // A later Initialize replaces the container; only the current one counts as loaded.
        if (self && config.lock() == self->_config) self->configLoaded_ = true;
        if (onComplete) onComplete();
      },
      [onFailed = std::move(onFailed)](const std::string& error) {
        if (onFailed) onFailed(error);
      });
}

std::optional<int32_t> GameManager::ParseVersion(const std::string& versionString) const {
  std::string problem;
  std::optional<int32_t> number = ParseVersionNumber(versionString, problem);
  // The second part of insert's result is true only for a text not yet in the set, and the test
  // before it keeps parsable texts out.
  if (!number && unparsableLogged_.insert(versionString).second)
    engine::log::Error("Unable to parse version \"{}\": {}; no newer version is assumed",
                       versionString, problem);
  return number;
}

std::optional<int32_t> GameManager::LastAppVersion() const {
  // The container exists, still unfilled, from the start of Initialize, so its presence alone does
  // not show that a version has arrived.
  if (!configLoaded_ || !_config) return std::nullopt;
  return ParseVersion(_config->App_Version);
}

std::optional<int32_t> GameManager::CurrentAppVersion() const {
  return ParseVersion(engine::Application::version());
}

bool GameManager::NewVersionAvailable() const {
  std::optional<int32_t> current = CurrentAppVersion();
  std::optional<int32_t> last = LastAppVersion();
  // The optionals are tested before they are read, and equal numbers offer nothing.
  return current && last && *current < *last;
}

}  // namespace tw::game
