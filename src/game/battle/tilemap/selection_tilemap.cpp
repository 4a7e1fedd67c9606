// Highlight blocks drawn and erased while highlighting is on.
#include "game/battle/tilemap/selection_tilemap.hpp"

namespace tw::game {

// Switches and moves highlight blocks; the screen overloads only convert to a cell and call the
// cell versions, which hold the enabled check. The clearing here bypasses ClearAt, which does
// nothing once the flag is off.
void SelectionTilemap::SetHighlightEnabled(bool enabled) {
  highlighEnabled = enabled;
  if (!enabled) ClearAll();
}

void SelectionTilemap::HighlightAt(engine::Vec3Int cell, int radius) {
  if (!highlighEnabled) return;
  // Erasing comes first because the blocks overlap on short moves: from x 4 to x 5 at radius 1,
  // columns 4 and 5 belong to both and would be wiped in the reverse order.
  Draw(lastHighlightPosition, nullptr, radius);
  Draw(cell, highlighTile, radius);
  lastHighlightPosition = cell;
}

void SelectionTilemap::Highlight(engine::Vec3Int cell, int radius) {
  if (highlighEnabled) Draw(cell, highlighTile, radius);
}

void SelectionTilemap::ClearAt(engine::Vec3Int cell, int radius) {
  if (highlighEnabled) Draw(cell, nullptr, radius);
}

void SelectionTilemap::HighlightAt(engine::Vec2 screenPosition, int radius) {
  HighlightAt(CellAt(screenPosition), radius);
}

void SelectionTilemap::Highlight(engine::Vec2 screenPosition, int radius) {
  Highlight(CellAt(screenPosition), radius);
}

void SelectionTilemap::ClearAt(engine::Vec2 screenPosition, int radius) {
  ClearAt(CellAt(screenPosition), radius);
}

engine::Vec3Int SelectionTilemap::CellAt(engine::Vec2 screenPosition) const {
  return ScreenToCellPosition({screenPosition.x, screenPosition.y, 0});
}

}  // namespace tw::game
