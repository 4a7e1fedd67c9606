// The base tile behaviour and the plain tile.
#include "engine/tilemap/tile_base.hpp"

#include "engine/tilemap/tilemap.hpp"

namespace tw::engine {

void TileBase::GetTileData(Vec3Int, const Tilemap&, TileData&) const {}

void TileBase::RefreshTile(Vec3Int cell, Tilemap& tilemap) const { tilemap.RefreshTile(cell); }

void Tile::GetTileData(Vec3Int, const Tilemap&, TileData& data) const {
  data.sprite = sprite;
  data.color = color;
}

}  // namespace tw::engine
