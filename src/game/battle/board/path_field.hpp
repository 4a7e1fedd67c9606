// A snapshot of a path search over the board: for every tile, its steps to the nearest
// destination and the direction an enemy leaves it. The live board's paths and a preview of the
// paths an edit would make are both one of these, so they can be drawn and compared alike.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/tilemap/grid.hpp"
#include "game/battle/board/direction.hpp"

namespace tw::game {

struct PathField {
  static constexpr int32_t kNoPath = INT32_MAX;

  int32_t columns = 0;
  int32_t rows = 0;
  std::vector<int32_t> distance;     // by tile index (x + y × columns); kNoPath without one
  std::vector<Direction> direction;  // towards the next tile; meaningless without a path
  bool complete = false;             // every tile has a path

  bool Contains(engine::Vec3Int cell) const {
    return cell.x >= 0 && cell.x < columns && cell.y >= 0 && cell.y < rows;
  }
  bool HasPath(engine::Vec3Int cell) const {
    return Contains(cell) && distance[Index(cell)] != kNoPath;
  }
  // The cells an enemy walks from `start` to its destination, both included; empty when the
  // start has no path.
  std::vector<engine::Vec3Int> RouteFrom(engine::Vec3Int start) const;

  bool operator==(const PathField&) const = default;

  size_t Index(engine::Vec3Int cell) const {
    return static_cast<size_t>(cell.x) + static_cast<size_t>(cell.y) * static_cast<size_t>(columns);
  }
};

}  // namespace tw::game
