// The module under which the application framework's classes are registered with the type
// registry (TW_REGISTER_CLASS and TW_DATA_FIELDS look it up from the class's namespace).
#pragma once

#include "engine/type_registry.hpp"

namespace tw::common {

TW_TYPE_MODULE("tw.common");

}  // namespace tw::common
