// Background painting.
#include "game/battle/tilemap/background_tilemap.hpp"

namespace tw::game {

// Paints all cells with one shared tile object, so its sprite name has to be changed before
// SetTile is called, or the cell would be placed under the previous name.
void BackgroundTilemap::DrawTiles(std::span<const AbstractTileData> tilesData) {
  for (const AbstractTileData& tileData : tilesData) DrawTile(tileData);
}

void BackgroundTilemap::DrawTile(engine::Vec3Int position, const std::string& spriteName) {
  if (!tileAsset) return;
  tileAsset->spriteName = spriteName;
  if (tilemap) tilemap->SetTile(position, tileAsset);
}

void BackgroundTilemap::DrawTile(const AbstractTileData& tileData) {
  DrawTile(tileData.position, tileData.spriteName);
}

}  // namespace tw::game
