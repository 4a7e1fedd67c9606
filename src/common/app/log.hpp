// Warning logger for any value that has a text form.
#pragma once

#include <fmt/format.h>

#include "engine/log.hpp"

namespace tw::common {

class Log {
 public:
  template <typename T>
  static void Warning(const T& message) {
    engine::log::Warning(fmt::format("{}", message));
  }
};

}  // namespace tw::common
