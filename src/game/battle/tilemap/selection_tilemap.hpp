// The highlight layer under a dragged card: square blocks of the highlight tile, switched on and
// off as a whole.
#pragma once

#include <memory>

#include "engine/math.hpp"
#include "engine/tilemap/tile_base.hpp"
#include "game/battle/tilemap/abstract_tilemap.hpp"

namespace tw::game {

// While highlighting is off every operation but the switch itself changes nothing. The last
// highlighted cell is kept across drags, so the next HighlightAt erases around it.
class SelectionTilemap : public AbstractTilemap {
  TW_REGISTER_CLASS(SelectionTilemap, AbstractTilemap)

 public:
  std::shared_ptr<const engine::TileBase> highlighTile;
  engine::Vec3Int lastHighlightPosition{0, 0, 0};
  bool highlighEnabled = false;

  bool HighlightEnabled() const { return highlighEnabled; }
  // Turning it off also erases the whole layer; turning it on draws nothing by itself.
  void SetHighlightEnabled(bool enabled);

  // Moves the highlight: erases the block around the last highlighted cell, draws the block
  // around `cell` and remembers `cell`.
  void HighlightAt(engine::Vec3Int cell, int radius);
  void HighlightAt(engine::Vec2 screenPosition, int radius);
  // Draws the block around `cell` without moving the remembered cell.
  void Highlight(engine::Vec3Int cell, int radius);
  void Highlight(engine::Vec2 screenPosition, int radius);
  // Erases the block around `cell`.
  void ClearAt(engine::Vec3Int cell, int radius);
  void ClearAt(engine::Vec2 screenPosition, int radius);

 private:
  engine::Vec3Int CellAt(engine::Vec2 screenPosition) const;
};

}  // namespace tw::game
