// The texts of the popup system's hard failures.
#include "common/popup/popup_errors.hpp"

#include <fmt/format.h>

namespace tw::common {

PopupTypeNotFound::PopupTypeNotFound(const std::string& typeName)
    : std::runtime_error(fmt::format(
          "No Popup class of {0} has ever been added to the scene or prefabs", typeName)) {}

}  // namespace tw::common
