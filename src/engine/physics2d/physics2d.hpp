// The world's 2D physics: every enabled collider filed in a grid of square cells, and overlap
// queries that find the colliders on chosen layers touching a box, a circle or a point.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math.hpp"
#include "engine/physics2d/cell_grid.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/physics2d/shape2d.hpp"

namespace tw::engine {

class Transform;
class World;

// Queries see each collider as of the last SyncTransforms (or as of its enabling, or of the
// last change to its shape): moving objects between syncs does not move their colliders, so
// that every query of one frame sees the same world. Disabled colliders, colliders of inactive
// or destroyed objects and colliders whose pose is not finite are never found.
//
// Nothing allocates once the colliders' cells and the service's lists have grown to their
// working size: queries write into the caller's buffer, and cells keep their storage.
class Physics2D {
 public:
  struct Settings {
    float cellSize = 1;  // world units: one board tile
  };
  static constexpr int32_t kAllLayers = -1;

  // The world's physics, made with the default settings on first use.
  static Physics2D& Of(World& world);

  Physics2D() : Physics2D(Settings{}) {}
  // A cell size that is not above 0 gives the default one.
  explicit Physics2D(Settings settings);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  const Settings& settings() const { return settings_; }
  // Re-files every collider in cells of the new size; a size that is not above 0 is ignored.
  void SetCellSize(float cellSize);

  // Takes over the poses of every collider whose object moved, turned or scaled since the
  // last sync, moving it to its new cells.
  void SyncTransforms();

  // Each writes the colliders on a layer of `layerMask` (bit 1 << layer) whose shape overlaps
  // the query's into `results`, each once, and returns how many it wrote. When more overlap
  // than `results` holds, which of them come back depends only on what was done to the
  // physics before. A query whose numbers are not finite finds nothing.
  // The box turns counter-clockwise by `angleDegrees` about its centre.
  int OverlapBox(Vec2 centre, Vec2 size, float angleDegrees, int32_t layerMask,
                 std::span<Collider2D*> results);
  int OverlapCircle(Vec2 centre, float radius, int32_t layerMask, std::span<Collider2D*> results);
  int OverlapPoint(Vec2 point, int32_t layerMask, std::span<Collider2D*> results);

  // Enabled colliders, filed or kept out for a pose that is not finite.
  size_t colliderCount() const { return entries_.size() - freeSlots_.size(); }
  // Chunks of cells the grid holds (for tools and tests: far-away colliders cost one each).
  size_t gridChunkCount() const { return grid_.chunkCount(); }

 private:
  friend class Collider2D;

  // Where an entry is filed: nowhere (its pose is not finite), in the cells of its bounds, or
  // in the list of shapes too wide for cells that every query looks at.
  enum class Filing : uint8_t { None, Cells, Wide };

  // What a query reads of a collider, in one cache line; the rest, which syncs read, apart.
  struct alignas(64) Entry {
    Shape2D shape;
    Bounds2D bounds;
    Collider2D* collider = nullptr;  // null for a free slot
    uint32_t layerBit = 0;
  };
  struct Filed {
    const Transform* transform = nullptr;
    LocalShape2D local;
    CellRange cells;
    uint32_t seenChange = 0;  // the transform's change count when the shape was taken
    Filing filing = Filing::None;
  };

  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  // Takes the collider's shape and layer at its pose now and files it where they belong.
  void Refile(Collider2D& collider);
  // Files the entry by `shape`, moving it only when its cells change.
  void Place(uint32_t slot, const Shape2D& shape);
  void File(uint32_t slot);
  void Unfile(uint32_t slot);
  int Query(const Shape2D& query, int32_t layerMask, std::span<Collider2D*> results);

  Settings settings_;
  CellGrid grid_;
  std::vector<Entry> entries_;
  std::vector<Filed> filed_;  // by slot, as entries_
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> hits_;  // a query's shape hits, before the destroyed ones are left out
  std::vector<uint32_t> wide_;
};

}  // namespace tw::engine
