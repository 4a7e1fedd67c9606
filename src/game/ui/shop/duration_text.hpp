// A span of whole seconds as a clock reads it: "00:05:00", and from one day on "1.02:03:04".
#pragma once

#include <cstdint>
#include <string>

namespace tw::game {

// Negative spans read as 0.
std::string DurationText(int64_t seconds);

}  // namespace tw::game
