// Prints cells as (x, y, z) in test failures instead of their raw bytes.
#pragma once

#include <ostream>

#include "engine/tilemap/grid.hpp"

namespace tw::engine {

inline void PrintTo(const Vec3Int& cell, std::ostream* out) {
  *out << "(" << cell.x << ", " << cell.y << ", " << cell.z << ")";
}

}  // namespace tw::engine
