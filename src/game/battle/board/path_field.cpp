// Following a path field from a tile to its destination.
#include "game/battle/board/path_field.hpp"

namespace tw::game {

std::vector<engine::Vec3Int> PathField::RouteFrom(engine::Vec3Int start) const {
  std::vector<engine::Vec3Int> route;
  if (!HasPath(start)) return route;
  engine::Vec3Int cell{start.x, start.y, 0};
  // Each step is one closer to a destination, so the walk ends within `distance` steps.
  for (int32_t left = distance[Index(cell)]; left >= 0; --left) {
    route.push_back(cell);
    if (distance[Index(cell)] == 0) break;
    switch (direction[Index(cell)]) {
      case Direction::North:
        ++cell.y;
        break;
      case Direction::South:
        --cell.y;
        break;
      case Direction::East:
        ++cell.x;
        break;
      case Direction::West:
        --cell.x;
        break;
    }
    if (!HasPath(cell)) break;
  }
  return route;
}

}  // namespace tw::game
