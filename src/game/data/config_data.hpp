// The remote configuration record: the latest published application version.
#pragma once

#include <string>

#include "common/backend/abstract_remote_data.hpp"
#include "common/backend/reference_path.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class ConfigData : public common::AbstractRemoteData {
 public:
  std::string App_Version;  // dotted, e.g. "1.4.2"
  TW_DATA_FIELDS(ConfigData, common::AbstractRemoteData, App_Version)
  TW_REFERENCE_PATH(ConfigData, "Config")
};

}  // namespace tw::game
