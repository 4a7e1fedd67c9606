// Arrow tiles for the board's paths and for previews of them.
#include "game/battle/board/navigation_debug_map.hpp"

#include <string>

namespace tw::game {
namespace {

// The name passed in becomes part of the sprite path, so it must match an arrow's file name:
// "north" gives art/board/arrow_north.svg.
std::shared_ptr<engine::Tile> ArrowTile(const char* direction) {
  auto tile = std::make_shared<engine::Tile>();
  tile->sprite = std::string("art/board/arrow_") + direction + ".svg";
  return tile;
}

}  // namespace

NavigationDebugMap::NavigationDebugMap()
    : northTile(ArrowTile("north")),
      eastTile(ArrowTile("east")),
      southTile(ArrowTile("south")),
      westTile(ArrowTile("west")) {}

// Cells come from each tile's address within its board's array, so the span must view that array
// itself, not copies. Nothing is erased first.
void NavigationDebugMap::Show(std::span<const GameTile> tiles) {
  for (const GameTile& tile : tiles) DrawArrow(tile.GridPosition(), tile.PathDirection);
}

void NavigationDebugMap::ShowRoutes(const PathField& paths,
                                    std::span<const engine::Vec3Int> starts) {
  ClearAll();
  // RouteFrom yields only cells that have a path, so indexing them needs no further check, and a
  // start without one draws nothing. A route with distances 2, 1, 0 gets two arrows; where routes
  // merge, the same arrow is drawn again.
  for (engine::Vec3Int start : starts)
    for (engine::Vec3Int cell : paths.RouteFrom(start))
      if (paths.distance[paths.Index(cell)] > 0)
        DrawArrow(cell, paths.direction[paths.Index(cell)]);
}

void NavigationDebugMap::DrawArrow(engine::Vec3Int cell, Direction direction) {
  Draw(cell, ArrowOf(direction), 0);
}

// Returns a reference to the member, so drawing a large board copies no shared pointer here. North
// is handled by the default case, which also gives every value a result.
const std::shared_ptr<engine::Tile>& NavigationDebugMap::ArrowOf(Direction direction) const {
  switch (direction) {
    case Direction::East:
      return eastTile;
    case Direction::South:
      return southTile;
    case Direction::West:
      return westTile;
    default:
      return northTile;
  }
}

}  // namespace tw::game
