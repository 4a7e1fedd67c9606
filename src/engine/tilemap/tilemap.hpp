// A layer of tiles over the grid of its object or of an ancestor, drawn in a sorting layer.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/component.hpp"
#include "engine/render/draw_types.hpp"
#include "engine/tilemap/grid.hpp"
#include "engine/tilemap/tile_base.hpp"

namespace tw::engine {

struct DrawTarget;
template <typename Drawer>
class DrawerList;

// Each set cell draws its tile's art filling the cell, centred on it. Cells draw from the top
// row down (later rows cover earlier ones where art overhangs), left to right in a row, all at
// DrawOrder{index of the sorting layer, sorting order}; cells that show no pixel are skipped.
// Enabled tilemaps are drawn in the order they were enabled by one hook of their world's Render
// phase.
class Tilemap : public Component {
 public:
  // Sets `tile` in `cell` and asks the tile which cells to refresh (see TileBase), and the tile
  // it replaces too, so that neighbours that looked at the old tile follow; a null tile erases
  // the cell. The tilemap shares ownership of its tiles.
  void SetTile(Vec3Int cell, std::shared_ptr<const TileBase> tile);
  // The tile of the cell, or null.
  const TileBase* GetTile(Vec3Int cell) const;
  bool HasTile(Vec3Int cell) const { return GetTile(cell) != nullptr; }
  // Asks the cell's tile for its data again; nothing for an empty cell.
  void RefreshTile(Vec3Int cell);
  void ClearAllTiles();
  size_t tileCount() const { return cells_.size(); }

  // What the cell shows now, or null for an empty cell.
  const TileData* GetTileData(Vec3Int cell) const;
  const std::string& GetSprite(Vec3Int cell) const;

  // The grid on this object or the nearest ancestor; null when there is none (nothing draws).
  const Grid* layoutGrid() const;
  // Through the layout grid; the plain unit grid at the origin without one.
  Vec3 GetCellCenterWorld(Vec3Int cell) const;
  Vec3Int WorldToCell(Vec3 world) const;

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Multiplies every cell's colour.
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class DrawerList<Tilemap>;
  struct Cell {
    std::shared_ptr<const TileBase> tile;
    TileData data;
  };
  // Top row first, then left to right: the draw order.
  struct DrawOrderLess {
    bool operator()(const Vec3Int& a, const Vec3Int& b) const {
      if (a.y != b.y) return a.y > b.y;
      if (a.x != b.x) return a.x < b.x;
      return a.z < b.z;
    }
  };

  void Draw(const DrawTarget& target);

  std::map<Vec3Int, Cell, DrawOrderLess> cells_;
  std::string sortingLayerName_{"Default"};
  int sortingOrder_ = 0;
  Color color_{255, 255, 255, 255};
  int drawerIndex_ = -1;  // place in the world's list while enabled
  int layerIndex_ = 0;
  uint32_t layerVersion_ = UINT32_MAX;
};

}  // namespace tw::engine
