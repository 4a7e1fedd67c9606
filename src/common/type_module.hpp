// The module under which the application framework's classes are registered with the type
// registry (TW_REGISTER_CLASS and TW_DATA_FIELDS find it by the class's namespace).
#pragma once

#include <string_view>

namespace tw::common {

inline constexpr std::string_view kTypeModule = "tw.common";

}  // namespace tw::common
