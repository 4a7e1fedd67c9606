// Grid conversions through the object's world position.
#include "engine/tilemap/grid.hpp"

#include "engine/transform.hpp"

namespace tw::engine {

Vec3 Grid::CellToWorld(Vec3Int cell) const { return transform().position() + CellToLocal(cell); }

Vec3 Grid::GetCellCenterWorld(Vec3Int cell) const {
  return transform().position() + GetCellCenterLocal(cell);
}

Vec3Int Grid::WorldToCell(Vec3 world) const { return LocalToCell(world - transform().position()); }

}  // namespace tw::engine
