// The world's 2D physics: filing colliders in the grid, syncing their poses, overlap queries.
#include "engine/physics2d/physics2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/collider2d.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {
// Shapes that would take more cells than this go to the list every query looks at: a few huge
// shapes cost less there than in thousands of cells.
constexpr int64_t kMostCellsPerShape = 64;

bool IsFinite(const Bounds2D& bounds) {
  return std::isfinite(bounds.min.x) && std::isfinite(bounds.min.y) &&
         std::isfinite(bounds.max.x) && std::isfinite(bounds.max.y);
}
}  // namespace

Physics2D& Physics2D::Of(World& world) { return world.services().Get<Physics2D>(); }

Physics2D::Physics2D(Settings settings) : settings_(settings), grid_(settings.cellSize) {}

Physics2D::~Physics2D() {
  for (Entry& entry : entries_)
    if (entry.collider) entry.collider->physics_ = nullptr;
}

void Physics2D::SetCellSize(float cellSize) {
  if (!(cellSize > 0) || !std::isfinite(cellSize)) return;
  settings_.cellSize = cellSize;
  grid_ = CellGrid(cellSize);
  wide_.clear();
  // The shapes stay as they were taken; only their cells change.
  for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
    Entry& entry = entries_[slot];
    if (!entry.collider) continue;
    entry.filing = Filing::None;
    Place(slot, entry.shape);
  }
}

void Physics2D::SyncTransforms() {
  for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
    Entry& entry = entries_[slot];
    if (entry.collider && entry.collider->transform().changeCount() != entry.seenChange)
      Refile(slot);
  }
  grid_.DropEmptyChunks();
}

void Physics2D::Add(Collider2D& collider) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  entries_[slot] = Entry{};
  entries_[slot].collider = &collider;
  collider.physics_ = this;
  collider.slot_ = slot;
  Refile(slot);
}

void Physics2D::Remove(Collider2D& collider) {
  uint32_t slot = collider.slot_;
  Unfile(slot);
  entries_[slot] = Entry{};
  freeSlots_.push_back(slot);
  collider.physics_ = nullptr;
}

void Physics2D::Refile(Collider2D& collider) { Refile(collider.slot_); }

void Physics2D::Refile(uint32_t slot) {
  Entry& entry = entries_[slot];
  const Collider2D& collider = *entry.collider;
  entry.seenChange = collider.transform().changeCount();
  entry.layerBit = uint32_t{1} << collider.layer();
  Place(slot, collider.WorldShape());
}

void Physics2D::Place(uint32_t slot, const Shape2D& shape) {
  Entry& entry = entries_[slot];
  Bounds2D bounds = shape.Bounds();
  Filing filing = Filing::None;
  CellRange cells;
  if (shape.IsFinite() && IsFinite(bounds)) {
    cells = grid_.CellsOf(bounds);
    filing = cells.CellCount() > kMostCellsPerShape ? Filing::Wide : Filing::Cells;
  }
  if (filing != entry.filing || cells != entry.cells) {
    Unfile(slot);
    entry.filing = filing;
    entry.cells = cells;
    File(slot);
  }
  entry.shape = shape;
  entry.bounds = bounds;
}

void Physics2D::File(uint32_t slot) {
  const Entry& entry = entries_[slot];
  if (entry.filing == Filing::Cells) grid_.Insert(slot, entry.cells);
  if (entry.filing == Filing::Wide) wide_.push_back(slot);
}

void Physics2D::Unfile(uint32_t slot) {
  Entry& entry = entries_[slot];
  if (entry.filing == Filing::Cells) grid_.Remove(slot, entry.cells);
  if (entry.filing == Filing::Wide) {
    auto found = std::find(wide_.begin(), wide_.end(), slot);
    *found = wide_.back();
    wide_.pop_back();
  }
  entry.filing = Filing::None;
}

int Physics2D::OverlapBox(Vec2 centre, Vec2 size, float angleDegrees, int32_t layerMask,
                          std::span<Collider2D*> results) {
  if (!std::isfinite(angleDegrees)) return 0;
  return Query(Shape2D::Box(centre, size, angleDegrees), layerMask, results);
}

int Physics2D::OverlapCircle(Vec2 centre, float radius, int32_t layerMask,
                             std::span<Collider2D*> results) {
  return Query(Shape2D::Circle(centre, radius), layerMask, results);
}

int Physics2D::OverlapPoint(Vec2 point, int32_t layerMask, std::span<Collider2D*> results) {
  return Query(Shape2D::Circle(point, 0), layerMask, results);
}

uint32_t Physics2D::NextQueryStamp() {
  if (++queryStamp_ == 0) {
    // After four billion queries the stamps start again from a clean slate.
    for (Entry& entry : entries_) entry.queryStamp = 0;
    queryStamp_ = 1;
  }
  return queryStamp_;
}

int Physics2D::Query(const Shape2D& query, int32_t layerMask, std::span<Collider2D*> results) {
  Bounds2D bounds = query.Bounds();
  if (results.empty() || !query.IsFinite() || !IsFinite(bounds)) return 0;
  uint32_t stamp = NextQueryStamp();
  auto mask = static_cast<uint32_t>(layerMask);
  size_t found = 0;
  // Looks at an entry once per query; false once the results are full.
  auto consider = [&](uint32_t slot) {
    Entry& entry = entries_[slot];
    if (entry.queryStamp == stamp) return true;
    entry.queryStamp = stamp;
    if ((entry.layerBit & mask) == 0 || !entry.bounds.Touches(bounds) ||
        !Overlaps(query, entry.shape) || entry.collider->isDestroyed())
      return true;
    results[found++] = entry.collider;
    return found < results.size();
  };

  CellRange cells = grid_.CellsOf(bounds);
  if (cells.CellCount() > static_cast<int64_t>(entries_.size())) {
    // A query wider than there are colliders looks at the colliders instead of the cells.
    for (uint32_t slot = 0; slot < entries_.size(); ++slot)
      if (entries_[slot].filing != Filing::None && !consider(slot)) break;
    return static_cast<int>(found);
  }
  grid_.ForEach(cells, consider);
  for (uint32_t slot : wide_)
    if (found == results.size() || !consider(slot)) break;
  return static_cast<int>(found);
}

}  // namespace tw::engine
