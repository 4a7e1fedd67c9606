// The colours the render tests draw with and read back.
#pragma once

#include "engine/render/draw_types.hpp"

namespace tw::engine::testing {

inline constexpr Color kBackground{10, 20, 30, 255};
inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kBlack{0, 0, 0, 255};
inline constexpr Color kGrey{40, 40, 40, 255};
inline constexpr Color kRed{255, 0, 0, 255};
inline constexpr Color kGreen{0, 255, 0, 255};
inline constexpr Color kBlue{0, 0, 255, 255};

}  // namespace tw::engine::testing
