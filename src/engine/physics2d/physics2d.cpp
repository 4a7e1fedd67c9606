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

bool IsValidCellSize(float cellSize) { return cellSize > 0 && std::isfinite(cellSize); }
}  // namespace

Physics2D& Physics2D::Of(World& world) { return world.services().Get<Physics2D>(); }

Physics2D::Physics2D(Settings settings)
    : settings_{IsValidCellSize(settings.cellSize) ? settings.cellSize : Settings{}.cellSize},
      grid_(settings_.cellSize) {}

Physics2D::~Physics2D() {
  for (Entry& entry : entries_)
    if (entry.collider) entry.collider->physics_ = nullptr;
}

void Physics2D::SetCellSize(float cellSize) {
  if (!IsValidCellSize(cellSize)) return;
  settings_.cellSize = cellSize;
  grid_ = CellGrid(cellSize);
  wide_.clear();
  // The shapes stay as they were taken; only their cells change.
  for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
    if (!entries_[slot].collider) continue;
    filed_[slot].filing = Filing::None;
    Place(slot, entries_[slot].shape);
  }
}

void Physics2D::SyncTransforms() {
  // Reads only the transforms and the service's own copies: a collider that did not move costs
  // a comparison of change counts.
  // The transforms lie anywhere in memory: each is fetched a few colliders ahead of its turn.
  constexpr uint32_t kFetchAhead = 8;
  for (uint32_t slot = 0; slot < filed_.size(); ++slot) {
    if (slot + kFetchAhead < filed_.size()) {
      if (const Transform* ahead = filed_[slot + kFetchAhead].transform) {
        __builtin_prefetch(ahead);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
      }
    }
    Filed& filed = filed_[slot];
    if (!filed.transform) continue;
    uint32_t change = filed.transform->changeCount();
    if (change == filed.seenChange) continue;
    filed.seenChange = change;
    Place(slot, filed.local.InWorld(*filed.transform));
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
    filed_.emplace_back();
    // A query takes each collider once at most: with room for all of them, it never allocates.
    hits_.reserve(entries_.capacity());
  }
  entries_[slot] = Entry{};
  entries_[slot].collider = &collider;
  filed_[slot] = Filed{};
  filed_[slot].transform = &collider.transform();
  collider.physics_ = this;
  collider.slot_ = slot;
  Refile(collider);
}

void Physics2D::Remove(Collider2D& collider) {
  uint32_t slot = collider.slot_;
  Unfile(slot);
  entries_[slot] = Entry{};
  filed_[slot] = Filed{};
  freeSlots_.push_back(slot);
  collider.physics_ = nullptr;
}

void Physics2D::Refile(Collider2D& collider) {
  uint32_t slot = collider.slot_;
  Filed& filed = filed_[slot];
  filed.local = collider.local_;
  filed.seenChange = filed.transform->changeCount();
  entries_[slot].layerBit = uint32_t{1} << collider.layer();
  Place(slot, filed.local.InWorld(*filed.transform));
}

void Physics2D::Place(uint32_t slot, const Shape2D& shape) {
  Entry& entry = entries_[slot];
  Filed& filed = filed_[slot];
  Bounds2D bounds = shape.Bounds();
  Filing filing = Filing::None;
  CellRange cells;
  if (shape.IsFinite() && IsFinite(bounds)) {
    cells = grid_.CellsOf(bounds);
    filing = cells.CellCount() > kMostCellsPerShape ? Filing::Wide : Filing::Cells;
  }
  if (filing != filed.filing || cells != filed.cells) {
    Unfile(slot);
    filed.filing = filing;
    filed.cells = cells;
    File(slot);
  }
  entry.shape = shape;
  entry.bounds = bounds;
}

void Physics2D::File(uint32_t slot) {
  const Filed& filed = filed_[slot];
  if (filed.filing == Filing::Cells) grid_.Insert(slot, filed.cells);
  if (filed.filing == Filing::Wide) wide_.push_back(slot);
}

void Physics2D::Unfile(uint32_t slot) {
  Filed& filed = filed_[slot];
  if (filed.filing == Filing::Cells) grid_.Remove(slot, filed.cells);
  if (filed.filing == Filing::Wide) {
    auto found = std::find(wide_.begin(), wide_.end(), slot);
    *found = wide_.back();
    wide_.pop_back();
  }
  filed.filing = Filing::None;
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

int Physics2D::Query(const Shape2D& query, int32_t layerMask, std::span<Collider2D*> results) {
  Bounds2D bounds = query.Bounds();
  if (results.empty() || !query.IsFinite() || !IsFinite(bounds)) return 0;
  auto mask = static_cast<uint32_t>(layerMask);
  // First every shape that overlaps. Whether a collider is destroyed needs its own memory, far
  // from the entries: it is fetched ahead and looked at in a second pass.
  hits_.clear();
  auto take = [this](uint32_t slot) {
    __builtin_prefetch(entries_[slot].collider);
    hits_.push_back(slot);
  };
  auto mayOverlap = [&](const Entry& entry) {
    return (entry.layerBit & mask) != 0 && entry.bounds.Touches(bounds);
  };
  CellRange cells = grid_.CellsOf(bounds);
  if (cells.CellCount() > static_cast<int64_t>(entries_.size())) {
    // A query wider than there are colliders looks at the colliders instead of the cells.
    for (uint32_t slot = 0; slot < entries_.size(); ++slot)
      if (filed_[slot].filing != Filing::None && mayOverlap(entries_[slot]) &&
          Overlaps(query, entries_[slot].shape))
        take(slot);
  } else {
    // A collider in several cells of the query is taken in the first of them only: the corner
    // where its cells and the query's begin to overlap. In the query's first column or row that
    // holds for any collider met there; past it, only for one that begins there.
    grid_.ForEachCell(cells, [&](std::span<const uint32_t> slots, int32_t x, int32_t y) {
      // The entries of a cell lie anywhere in memory: all of them are fetched at once.
      for (uint32_t slot : slots) __builtin_prefetch(&entries_[slot]);
      for (uint32_t slot : slots) {
        const Entry& entry = entries_[slot];
        if (mayOverlap(entry) && (x == cells.minX || grid_.CellOf(entry.bounds.min.x) == x) &&
            (y == cells.minY || grid_.CellOf(entry.bounds.min.y) == y) &&
            Overlaps(query, entry.shape))
          take(slot);
      }
    });
    for (uint32_t slot : wide_)
      if (mayOverlap(entries_[slot]) && Overlaps(query, entries_[slot].shape)) take(slot);
  }

  // The colliders' objects, which say whether they are destroyed, are fetched ahead too.
  for (uint32_t slot : hits_) __builtin_prefetch(&entries_[slot].collider->object());
  size_t found = 0;
  for (uint32_t slot : hits_) {
    Collider2D* collider = entries_[slot].collider;
    if (collider->isDestroyed()) continue;
    results[found++] = collider;
    if (found == results.size()) break;
  }
  return static_cast<int>(found);
}

}  // namespace tw::engine
