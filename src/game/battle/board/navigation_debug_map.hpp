// The debug layer that shows, on every tile, an arrow in the direction an enemy leaves it.
#pragma once

#include <memory>
#include <span>

#include "engine/tilemap/tile_base.hpp"
#include "game/battle/board/game_tile.hpp"
#include "game/battle/tilemap/abstract_tilemap.hpp"

namespace tw::game {

class NavigationDebugMap : public AbstractTilemap {
  TW_REGISTER_CLASS(NavigationDebugMap, AbstractTilemap)

 public:
  NavigationDebugMap();

  std::shared_ptr<engine::Tile> northTile;
  std::shared_ptr<engine::Tile> eastTile;
  std::shared_ptr<engine::Tile> southTile;
  std::shared_ptr<engine::Tile> westTile;

  // The arrow of each tile's PathDirection at its GridPosition.
  void Show(std::span<const GameTile> tiles);
  // Erases the whole layer.
  void Hide() { ClearAll(); }

 private:
  const std::shared_ptr<engine::Tile>& ArrowOf(Direction direction) const;
};

}  // namespace tw::game
