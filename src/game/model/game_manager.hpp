// The version check: loads the remote configuration at start-up and tells whether a newer
// application version is published.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "common/app/app_extension.hpp"
#include "game/data/config_data.hpp"
#include "game/data/definitions_backend_manager.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class GameManager : public common::AppExtension {
  TW_REGISTER_CLASS(GameManager, common::AppExtension)

 public:
  TW_EXTENSION_DEPENDENCIES(common::AppExtension, DefinitionsBackendManager)

  // Loads the configuration through the definitions backend's data provider; a failure passes
  // the provider's text on unchanged.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override;

  // The number of a version text, or none when it cannot be parsed; each unparsable text is
  // logged once.
  std::optional<int32_t> ParseVersion(const std::string& versionString) const;
  // The configured latest version; none before the configuration has loaded.
  std::optional<int32_t> LastAppVersion() const;
  // The running application's version.
  std::optional<int32_t> CurrentAppVersion() const;
  // False whenever either version is unknown or unparsable.
  bool NewVersionAvailable() const;

  // Null until Initialize has run.
  const ConfigData* config() const { return _config.get(); }

 private:
  std::shared_ptr<ConfigData> _config;
  bool configLoaded_ = false;
  mutable std::set<std::string> unparsableLogged_;
};

}  // namespace tw::game
