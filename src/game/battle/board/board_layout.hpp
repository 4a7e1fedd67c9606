// The board-wide record that every tile points to: where the tile array lies in the world and in
// memory, and the per-tile data that the path search never reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/tilemap/grid.hpp"
#include "game/battle/board/game_tile_content.hpp"

namespace tw::game {

class GameTile;

// One per board. A tile stores only what the search reads and writes, plus a pointer to this
// record; its index, cell, centre and cold data all follow from its address. The board lays it
// out once per build, next to the tile array that it describes, and neither moves afterwards.
struct BoardLayout {
  engine::Vec3 origin;          // the grid object's world position when the board was laid out
  engine::Vec2 cellSize{1, 1};  // the grid's cell size
  int32_t columns = 0;          // also the row stride: tiles from one to its north neighbour
  int32_t rows = 0;
  const GameTile* base = nullptr;  // the first tile of the array

  // Cold per-tile data, by tile index.
  std::vector<engine::Ref<GameTileContent>> contents;
  std::vector<int32_t> planObjectDefIds;

  engine::Vec3Int CellOf(size_t index) const {
    const auto stride = static_cast<size_t>(columns);
    return {static_cast<int32_t>(index % stride), static_cast<int32_t>(index / stride), 0};
  }
  // The cell's centre in the world, lifted to z = 1 (tiles sit above the background).
  engine::Vec3 CentreOf(engine::Vec3Int cell) const {
    return {origin.x + (static_cast<float>(cell.x) * cellSize.x + cellSize.x / 2),
            origin.y + (static_cast<float>(cell.y) * cellSize.y + cellSize.y / 2), 1.0f};
  }
};

}  // namespace tw::game
