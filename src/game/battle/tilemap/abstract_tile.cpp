// Atlas lookups of the board's tiles.
#include "game/battle/tilemap/abstract_tile.hpp"

#include "engine/tilemap/tilemap.hpp"

namespace tw::game {

// The name is looked up on each call, not cached, so a single tile object can supply different
// sprites as its name changes.
void AbstractTile::GetTileData(engine::Vec3Int, const engine::Tilemap&,
                               engine::TileData& data) const {
  if (atlas) data.sprite = atlas->GetSprite(spriteName);
}

void AbstractTile::RefreshTile(engine::Vec3Int cell, engine::Tilemap& tilemap) const {
  tilemap.RefreshTile(cell);
}

}  // namespace tw::game
