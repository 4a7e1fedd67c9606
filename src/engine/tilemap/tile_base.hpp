// A kind of tile: what a tilemap draws in a cell where the tile is set.
#pragma once

#include <string>

#include "engine/render/draw_types.hpp"
#include "engine/tilemap/grid.hpp"

namespace tw::engine {

class Tilemap;

// What a cell shows, asked of its tile whenever the cell is set or refreshed.
struct TileData {
  std::string sprite;  // art name under the content folder; empty draws nothing
  Color color{255, 255, 255, 255};
};

// One tile object may stand in many cells (and in many tilemaps); each cell keeps the data its
// tile gave when the cell was last set or refreshed, so a tile may change between placements.
class TileBase {
 public:
  virtual ~TileBase() = default;
  // Fills `data` for `cell`; it arrives with the defaults above. The base leaves them.
  virtual void GetTileData(Vec3Int cell, const Tilemap& tilemap, TileData& data) const;
  // Called when the tile is set in, replaced in or erased from `cell`: which cells to refresh.
  // The base refreshes that cell alone.
  virtual void RefreshTile(Vec3Int cell, Tilemap& tilemap) const;
};

// The plain tile: one piece of art and a colour.
class Tile : public TileBase {
 public:
  std::string sprite;
  Color color{255, 255, 255, 255};
  void GetTileData(Vec3Int cell, const Tilemap& tilemap, TileData& data) const override;
};

}  // namespace tw::engine
