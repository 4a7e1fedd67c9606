// The board's background layer: one sprite per cell, painted while the board is built.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "game/battle/tilemap/abstract_tile.hpp"
#include "game/battle/tilemap/abstract_tilemap.hpp"

namespace tw::game {

class BackgroundTilemap : public AbstractTilemap {
  TW_REGISTER_CLASS(BackgroundTilemap, AbstractTilemap)

 public:
  // The one tile of every background cell, re-pointed at each placement.
  std::shared_ptr<AbstractTile> tileAsset;

  // DrawTile for each entry in order.
  void DrawTiles(std::span<const AbstractTileData> tilesData);
  // The cell takes the sprite named now; later placements do not change it.
  void DrawTile(engine::Vec3Int position, const std::string& spriteName);

 protected:
  void DrawTile(const AbstractTileData& tileData);
};

}  // namespace tw::game
