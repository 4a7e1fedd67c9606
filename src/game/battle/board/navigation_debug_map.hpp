// The layer of path arrows: on every tile the direction an enemy leaves it (the debug view), or
// only along the routes from given tiles (a preview of the paths an edit would make).
#pragma once

#include <memory>
#include <span>

#include "engine/tilemap/tile_base.hpp"
#include "game/battle/board/game_tile.hpp"
#include "game/battle/board/path_field.hpp"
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
  // Erases the layer, then draws the arrows of `paths` on the cells of the route from each of
  // `starts` (a destination, where a route ends, keeps no arrow).
  void ShowRoutes(const PathField& paths, std::span<const engine::Vec3Int> starts);
  // Erases the whole layer.
  void Hide() { ClearAll(); }

 private:
  void DrawArrow(engine::Vec3Int cell, Direction direction);
  const std::shared_ptr<engine::Tile>& ArrowOf(Direction direction) const;
};

}  // namespace tw::game
