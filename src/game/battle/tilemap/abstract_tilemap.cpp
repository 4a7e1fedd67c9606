// Block drawing and screen-to-cell conversion of the board's tile layers.
#include "game/battle/tilemap/abstract_tilemap.hpp"

#include "engine/render/camera.hpp"
#include "engine/world.hpp"

namespace tw::game {

// Turns screen points into cells by meeting the camera's ray with the board plane, and fills
// blocks cell by cell. Without a tilemap the conversions return a default value and drawing does
// nothing.
engine::Vec3Int AbstractTilemap::ScreenToCellPosition(engine::Vec3 screenPosition) const {
  engine::Camera* camera = engine::Camera::Main(world());
  if (!camera || !tilemap) return {};
  engine::Ray ray = camera->ScreenPointToRay(screenPosition.xy());
  // A ray parallel to the plane has no single meeting point, and the division below would be by
  // zero.
  if (ray.direction.z == 0) return {};
  // Solves origin.z + t * direction.z = 0: from z = -10 with direction.z = 0.5, t is 20.
  float t = -ray.origin.z / ray.direction.z;
  engine::Vec3 point = ray.origin + ray.direction * t;
  return tilemap->WorldToCell(point);
}

engine::Vec3 AbstractTilemap::ScreenToWorldPosition(engine::Vec3 screenPosition) const {
  engine::Vec3Int cell = ScreenToCellPosition(screenPosition);
  return tilemap ? tilemap->GetCellCenterWorld(cell) : engine::Vec3{};
}

void AbstractTilemap::Draw(engine::Vec3Int center, std::shared_ptr<const engine::TileBase> tile,
                           int radius) {
  if (!tilemap) return;
  // Radius 1 around (4, 2) covers x 3 to 5 and y 3 down to 1, nine cells.
  for (int y = center.y + radius; y >= center.y - radius; --y)
    for (int x = center.x - radius; x <= center.x + radius; ++x) tilemap->SetTile({x, y, 0}, tile);
}

void AbstractTilemap::ClearAll() {
  if (tilemap) tilemap->ClearAllTiles();
}

}  // namespace tw::game
