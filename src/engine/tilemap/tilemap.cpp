// Tilemaps: cells and their data, and where each cell lands on screen.
#include "engine/tilemap/tilemap.hpp"

#include <cmath>

#include "engine/object.hpp"
#include "engine/render/drawer_list.hpp"

namespace tw::engine {

// Stores tiles by cell together with the data each tile last gave, and draws from that stored data
// without asking the tiles again. SetTile changes the map first and then lets the tiles involved
// choose what to refresh, which comes back through RefreshTile to fill the data. Placement goes
// through the nearest grid, found anew on each call, while the sorting layer's index is cached
// until the layers' version or the layer name changes.
void Tilemap::SetTile(Vec3Int cell, std::shared_ptr<const TileBase> tile) {
  // The tile that leaves refreshes the cells that looked at it, as the one that comes does.
  auto found = cells_.find(cell);
  // Holds a share of the old tile, since the map may own the last one and the tile is still called
  // after its cell is overwritten or erased.
  std::shared_ptr<const TileBase> old = found != cells_.end() ? found->second.tile : nullptr;
  if (tile)
    cells_[cell].tile = tile;
  else if (found != cells_.end())
    cells_.erase(found);
  // Setting the same tile again skips this call, so it is asked to refresh once, not twice.
  if (old && old != tile) old->RefreshTile(cell, *this);
  if (tile) tile->RefreshTile(cell, *this);
}

const TileBase* Tilemap::GetTile(Vec3Int cell) const {
  auto found = cells_.find(cell);
  return found == cells_.end() ? nullptr : found->second.tile.get();
}

void Tilemap::RefreshTile(Vec3Int cell) {
  auto found = cells_.find(cell);
  if (found == cells_.end()) return;
  // Starts from the defaults, so a field the tile leaves alone does not keep its previous value.
  TileData data;
  found->second.tile->GetTileData(cell, *this, data);
  found->second.data = std::move(data);
}

// Unlike erasing through SetTile, this calls no tile's RefreshTile.
void Tilemap::ClearAllTiles() { cells_.clear(); }

const TileData* Tilemap::GetTileData(Vec3Int cell) const {
  auto found = cells_.find(cell);
  return found == cells_.end() ? nullptr : &found->second.data;
}

const std::string& Tilemap::GetSprite(Vec3Int cell) const {
  static const std::string kNone;
  const TileData* data = GetTileData(cell);
  return data ? data->sprite : kNone;
}

const Grid* Tilemap::layoutGrid() const {
  for (const Object* at = &object(); at != nullptr; at = at->parent())
    if (const Grid* grid = at->GetComponent<Grid>()) return grid;
  return nullptr;
}

Vec3 Tilemap::GetCellCenterWorld(Vec3Int cell) const {
  if (const Grid* grid = layoutGrid()) return grid->GetCellCenterWorld(cell);
  return {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, 0};
}

Vec3Int Tilemap::WorldToCell(Vec3 world) const {
  if (const Grid* grid = layoutGrid()) return grid->WorldToCell(world);
  // Floor, not a bare cast, keeps negative points in the right cell: -0.25 gives -1, where a cast
  // would give 0.
  return {static_cast<int32_t>(std::floor(world.x)), static_cast<int32_t>(std::floor(world.y)), 0};
}

void Tilemap::SetSortingLayerName(std::string name) {
  sortingLayerName_ = std::move(name);
  layerVersion_ = UINT32_MAX;
}

namespace {
// Whether a rect shows any pixel of the viewport: a cell that only meets its edge is skipped.
bool ShowsInViewport(const Rect& rect, PixelSize viewport) {
  return rect.x + rect.w > 0 && rect.y + rect.h > 0 &&
         rect.x < static_cast<float>(viewport.width) &&
         rect.y < static_cast<float>(viewport.height);
}

Color Tinted(Color a, Color b) {
  // 255 leaves the other channel unchanged and the division rounds down: 128 with 128 gives 16384
  // / 255, so 64.
  auto multiply = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x * y / 255); };
  return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b), multiply(a.a, b.a)};
}
}  // namespace

void Tilemap::Draw(const DrawTarget& target) {
  const Grid* grid = layoutGrid();
  if (!grid || cells_.empty()) return;
  if (layerVersion_ != target.layers.version()) {
    layerIndex_ = target.layers.IndexOf(sortingLayerName_);
    layerVersion_ = target.layers.version();
  }
  const CameraView& camera = target.view;
  float pixelsPerUnit = camera.pixelsPerUnit;
  Vec2 cellSize = grid->cellSize();
  float width = cellSize.x * pixelsPerUnit, height = cellSize.y * pixelsPerUnit;
  if (!(width >= 0.5f && height >= 0.5f)) return;  // less than a pixel, or not a number
  PixelSize viewport = camera.viewport;
  for (const auto& [cell, entry] : cells_) {
    const TileData& data = entry.data;
    if (data.sprite.empty()) continue;
    Color tint = Tinted(data.color, color_);
    if (tint.a == 0) continue;
    Vec2 screen = camera.WorldToScreenPoint(grid->GetCellCenterWorld(cell));
    // Edges on whole pixels, so that neighbouring cells meet without a seam or an overlap.
    float left = std::round(screen.x - width / 2), right = std::round(screen.x + width / 2);
    float top = std::round(camera.ToDrawY(screen.y) - height / 2);
    float bottom = std::round(camera.ToDrawY(screen.y) + height / 2);
    // The size comes from the rounded edges, so equal cells can differ by a pixel: 10.4-pixel
    // cells starting at 0 have edges at 0, 10 and 21, giving widths 10 and 11.
    Rect rect{left, top, right - left, bottom - top};
    // A cell under a pixel wide can round away: width 0.6 centred on 10 puts both edges at 10.
    if (rect.w < 1 || rect.h < 1 || !ShowsInViewport(rect, viewport)) continue;
    PixelSize pixels{static_cast<int>(rect.w), static_cast<int>(rect.h)};
    target.list.Sprite(target.context.Svg(data.sprite, pixels), rect, tint, 0,
                       {layerIndex_, sortingOrder_});
  }
}

void Tilemap::OnEnable() { DrawerList<Tilemap>::Enable(*this); }

void Tilemap::OnDisable() { DrawerList<Tilemap>::Disable(*this); }

}  // namespace tw::engine
