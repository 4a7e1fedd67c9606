// One form for every mistake found in the definitions, so designers can grep the log for it.
#pragma once

#include <fmt/format.h>

#include <string_view>

#include "engine/log.hpp"

namespace tw::game {

inline constexpr std::string_view kDataErrorPrefix = "Data error: ";

template <typename... Args>
void LogDataError(fmt::format_string<Args...> format, Args&&... args) {
  engine::log::Error("{}{}", kDataErrorPrefix, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace tw::game
