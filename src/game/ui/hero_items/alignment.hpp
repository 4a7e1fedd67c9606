// Where a scrolled-to hero card comes to rest in the list's viewport.
#pragma once

#include <cstdint>

namespace tw::game {

enum class Alignment : int32_t { Upper = 0, Middle = 1, Lower = 2 };

// 0 (start), 0.5 (centre) or 1 (end) of the viewport; any other value gives the centre.
constexpr float ToScrollAlignment(Alignment alignment) {
  switch (alignment) {
    case Alignment::Upper:
      return 0.0f;
    case Alignment::Lower:
      return 1.0f;
    case Alignment::Middle:
    default:
      return 0.5f;
  }
}

}  // namespace tw::game
