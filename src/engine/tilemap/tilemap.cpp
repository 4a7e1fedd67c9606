// Tilemaps: cells and their data, and the Render-phase hook that draws every enabled tilemap.
#include "engine/tilemap/tilemap.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"

namespace tw::engine {

struct Tilemap::Registry {
  explicit Registry(World& world) {
    world.AddPhaseHook(FramePhase::Render, [this, &world] { DrawAll(world); });
  }

  void DrawAll(World& world) {
    std::erase(enabled, nullptr);
    for (size_t i = 0; i < enabled.size(); ++i) enabled[i]->listIndex_ = static_cast<int>(i);
    RenderContext& context = RenderContext::Of(world);
    DrawList* list = context.list();
    Camera* camera = Camera::Main(world);
    if (!list || !camera || camera->pixelsPerUnit() <= 0) return;
    SortingLayers& layers = SortingLayers::Of(world);
    for (Tilemap* tilemap : enabled)
      if (!tilemap->isDestroyed()) tilemap->Draw(*camera, context, layers, *list);
  }

  std::vector<Tilemap*> enabled;
};

void Tilemap::SetTile(Vec3Int cell, std::shared_ptr<const TileBase> tile) {
  if (!tile) {
    auto found = cells_.find(cell);
    if (found == cells_.end()) return;
    std::shared_ptr<const TileBase> old = std::move(found->second.tile);
    cells_.erase(found);
    old->RefreshTile(cell, *this);
    return;
  }
  Cell& entry = cells_[cell];
  entry.tile = std::move(tile);
  entry.tile->RefreshTile(cell, *this);
}

const TileBase* Tilemap::GetTile(Vec3Int cell) const {
  auto found = cells_.find(cell);
  return found == cells_.end() ? nullptr : found->second.tile.get();
}

void Tilemap::RefreshTile(Vec3Int cell) {
  auto found = cells_.find(cell);
  if (found == cells_.end()) return;
  TileData data;
  found->second.tile->GetTileData(cell, *this, data);
  found->second.data = std::move(data);
}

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
  return {static_cast<int32_t>(std::floor(world.x)), static_cast<int32_t>(std::floor(world.y)), 0};
}

void Tilemap::SetSortingLayerName(std::string name) {
  sortingLayerName_ = std::move(name);
  layerVersion_ = UINT32_MAX;
}

void Tilemap::Draw(Camera& camera, RenderContext& context, SortingLayers& layers, DrawList& list) {
  const Grid* grid = layoutGrid();
  if (!grid || cells_.empty()) return;
  if (layerVersion_ != layers.version()) {
    layerIndex_ = layers.IndexOf(sortingLayerName_);
    layerVersion_ = layers.version();
  }
  float pixelsPerUnit = camera.pixelsPerUnit();
  Vec2 cellSize = grid->cellSize();
  float width = cellSize.x * pixelsPerUnit, height = cellSize.y * pixelsPerUnit;
  if (!(width >= 0.5f && height >= 0.5f)) return;
  PixelSize viewport = camera.viewportSize();
  PixelSize pixels{static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
  for (const auto& [cell, entry] : cells_) {
    const TileData& data = entry.data;
    if (data.sprite.empty()) continue;
    Color tint{static_cast<uint8_t>(data.color.r * color_.r / 255),
               static_cast<uint8_t>(data.color.g * color_.g / 255),
               static_cast<uint8_t>(data.color.b * color_.b / 255),
               static_cast<uint8_t>(data.color.a * color_.a / 255)};
    if (tint.a == 0) continue;
    Vec2 screen = camera.WorldToScreenPoint(grid->GetCellCenterWorld(cell));
    Rect rect{screen.x - width / 2, camera.ToDrawY(screen.y) - height / 2, width, height};
    if (rect.x + rect.w < 0 || rect.y + rect.h < 0 || rect.x > static_cast<float>(viewport.width) ||
        rect.y > static_cast<float>(viewport.height))
      continue;
    list.Sprite(context.Svg(data.sprite, pixels), rect, tint, 0, {layerIndex_, sortingOrder_});
  }
}

void Tilemap::OnEnable() {
  World& owner = world();
  auto& registry =
      owner.services().Get<Registry>([&owner] { return std::make_unique<Registry>(owner); });
  listIndex_ = static_cast<int>(registry.enabled.size());
  registry.enabled.push_back(this);
}

void Tilemap::OnDisable() {
  auto* registry = world().services().Find<Registry>();
  if (registry && listIndex_ >= 0) registry->enabled[static_cast<size_t>(listIndex_)] = nullptr;
  listIndex_ = -1;
}

}  // namespace tw::engine
