// Cell arithmetic for tilemaps.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "engine/tilemap/grid.hpp"

namespace tw::game {

struct TilemapUtils {
  // Within the square of half-width `radius` round `center`; z is ignored.
  static bool IsInRadius(engine::Vec3Int position, engine::Vec3Int center, int32_t radius) {
    return std::abs(position.x - center.x) <= radius && std::abs(position.y - center.y) <= radius;
  }
};

}  // namespace tw::game
