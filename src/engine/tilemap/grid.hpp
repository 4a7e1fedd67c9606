// The grid layout of a tilemap: whole-number cells of one size laid over the plane of its object.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace tw::engine {

// A cell of a grid, or any triple of whole numbers (x, y, z).
struct Vec3Int {
  int32_t x = 0, y = 0, z = 0;
  constexpr Vec3Int() = default;
  constexpr Vec3Int(int32_t x_, int32_t y_, int32_t z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr bool operator==(const Vec3Int&) const = default;
  constexpr Vec3Int operator+(Vec3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
};

struct Vec3IntHash {
  size_t operator()(Vec3Int v) const noexcept {
    uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) ^
                   static_cast<uint32_t>(v.y) ^
                   (static_cast<uint64_t>(static_cast<uint32_t>(v.z)) << 16);
    return std::hash<uint64_t>{}(key);
  }
};

// Cell (0, 0) has its lower-left corner at the object's position; cells grow along +x and +y.
// The object's rotation and scale are not used: a board lies flat and unscaled.
class Grid : public Component {
 public:
  Vec2 cellSize() const { return cellSize_; }
  void SetCellSize(Vec2 size) { cellSize_ = size; }

  // Relative to the grid's object.
  Vec3 CellToLocal(Vec3Int cell) const {
    return {static_cast<float>(cell.x) * cellSize_.x, static_cast<float>(cell.y) * cellSize_.y, 0};
  }
  Vec3 GetCellCenterLocal(Vec3Int cell) const {
    return CellToLocal(cell) + Vec3(cellSize_.x / 2, cellSize_.y / 2, 0);
  }
  // The cell holding a local point; z is ignored and 0 in the result.
  Vec3Int LocalToCell(Vec3 local) const {
    return {static_cast<int32_t>(std::floor(local.x / cellSize_.x)),
            static_cast<int32_t>(std::floor(local.y / cellSize_.y)), 0};
  }

  // The same in world units, through the object's world position.
  Vec3 CellToWorld(Vec3Int cell) const;
  Vec3 GetCellCenterWorld(Vec3Int cell) const;
  Vec3Int WorldToCell(Vec3 world) const;

 private:
  Vec2 cellSize_{1, 1};
};

}  // namespace tw::engine
