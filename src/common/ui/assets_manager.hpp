// A place on the host for the assets service; it has no behaviour yet.
#pragma once

#include "common/type_module.hpp"
#include "engine/component.hpp"
#include "engine/type_registry.hpp"

namespace tw::common {

class AssetsManager : public engine::Component {
  TW_REGISTER_CLASS(AssetsManager, engine::Component)
};

}  // namespace tw::common
