// A sparse grid of square cells that files small ids by the cells their bounds touch.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
#include <unordered_map>

#include "engine/physics2d/shape2d.hpp"

namespace tw::engine {

// A rectangle of cells, both ends included.
struct CellRange {
  int32_t minX = 0, minY = 0, maxX = -1, maxY = -1;
  bool operator==(const CellRange&) const = default;
  int64_t CellCount() const { return (int64_t{maxX} - minX + 1) * (int64_t{maxY} - minY + 1); }
};

// Cells live in chunks of 16 × 16, made on first use and kept while the grid has few empty ones,
// so that ids moving within and across cells reuse the cells' storage. The grid is sparse
// rather than a dense array so that a far-away shape costs one chunk, not a grid reaching it;
// cell coordinates are clamped to ±2^30, so that shapes even farther share the edge cells
// (clamping keeps the order of coordinates, so touching bounds still share a cell).
class CellGrid {
 public:
  explicit CellGrid(float cellSize);

  float cellSize() const { return cellSize_; }
  // The cells that finite bounds touch, and the column or row of one coordinate.
  CellRange CellsOf(const Bounds2D& bounds) const {
    return {CellOf(bounds.min.x), CellOf(bounds.min.y), CellOf(bounds.max.x), CellOf(bounds.max.y)};
  }
  int32_t CellOf(float coordinate) const {
    // Truncation, then one step down for negative fractions: floor without a call into the
    // maths library, which syncs and queries make many thousand times a frame.
    float cell = std::clamp(coordinate * cellsPerUnit_, -kCellLimit, kCellLimit);
    auto truncated = static_cast<int32_t>(cell);
    return static_cast<float>(truncated) > cell ? truncated - 1 : truncated;
  }

  void Insert(uint32_t id, const CellRange& cells);
  void Remove(uint32_t id, const CellRange& cells);
  // Calls `visit(ids, cellX, cellY)` with the ids of each cell of the range that has any; an id
  // filed in several of these cells comes in each of them.
  template <typename Visit>
  void ForEachCell(const CellRange& cells, Visit&& visit) const;

  // Frees the chunks without ids once they outnumber the used ones by far (after ids went on a
  // long trip); a grid that stays on one board never frees, and so never allocates again.
  void DropEmptyChunks();
  size_t chunkCount() const { return chunks_.size(); }

 private:
  // Far enough for any board; small enough that chunk coordinates and range sizes never overflow.
  static constexpr float kCellLimit = 1 << 30;
  static constexpr int kChunkShift = 4;
  static constexpr int32_t kChunkSide = 1 << kChunkShift;
  static constexpr int32_t kChunkMask = kChunkSide - 1;

  // The ids of one cell: a few in place, a crowd in a spill block from the grid's pool, given
  // back when the cell empties. A chunk is thus one allocation, and the crowds of all cells
  // share the pool's blocks: once the pool has room for as many crowds as the board ever holds
  // at once, moving ids allocate nothing, wherever the crowds gather.
  class Cell {
   public:
    std::span<const uint32_t> ids() const { return {spill_ ? spill_ : inline_.data(), count_}; }
    bool empty() const { return count_ == 0; }
    void Add(uint32_t id, std::pmr::memory_resource& pool);
    // False when the id is not in the cell.
    bool Remove(uint32_t id, std::pmr::memory_resource& pool);

   private:
    static constexpr uint32_t kInline = 7;
    // Moves the ids to a spill block of `capacity` ids, giving back the one they were in.
    void MoveToSpill(uint32_t capacity, std::pmr::memory_resource& pool);
    void FreeSpill(std::pmr::memory_resource& pool);

    uint32_t count_ = 0;
    uint32_t capacity_ = 0;  // of the spill block
    std::array<uint32_t, kInline> inline_{};
    uint32_t* spill_ = nullptr;  // null while the ids are in place
  };

  struct Chunk {
    std::array<Cell, kChunkSide * kChunkSide> cells;
    uint32_t ids = 0;  // filings in all cells together
  };

  static uint64_t KeyOf(int32_t chunkX, int32_t chunkY);
  // Calls `visit(chunk, cellIndex, cellX, cellY)` for every cell of the range that has a chunk,
  // making missing chunks first when `kMake` is set.
  template <bool kMake, typename Grid, typename Visit>
  static void VisitCells(Grid& grid, const CellRange& cells, Visit&& visit);

  float cellSize_;
  float cellsPerUnit_;
  // Before the chunks: their cells' spill blocks are the pool's, freed with it.
  std::unique_ptr<std::pmr::unsynchronized_pool_resource> spillPool_;
  std::unordered_map<uint64_t, std::unique_ptr<Chunk>> chunks_;
  size_t usedChunks_ = 0;
};

template <bool kMake, typename Grid, typename Visit>
void CellGrid::VisitCells(Grid& grid, const CellRange& cells, Visit&& visit) {
  for (int32_t chunkY = cells.minY >> kChunkShift; chunkY <= cells.maxY >> kChunkShift; ++chunkY) {
    for (int32_t chunkX = cells.minX >> kChunkShift; chunkX <= cells.maxX >> kChunkShift;
         ++chunkX) {
      uint64_t key = KeyOf(chunkX, chunkY);
      auto found = grid.chunks_.find(key);
      if (found == grid.chunks_.end()) {
        if constexpr (!kMake)
          continue;
        else
          found = grid.chunks_.emplace(key, std::make_unique<Chunk>()).first;
      }
      auto& chunk = *found->second;
      // The part of the range inside this chunk, in the chunk's own cell coordinates.
      int32_t originX = chunkX * kChunkSide, originY = chunkY * kChunkSide;
      int32_t fromX = std::max(cells.minX, originX) - originX;
      int32_t toX = std::min(cells.maxX, originX + kChunkMask) - originX;
      int32_t fromY = std::max(cells.minY, originY) - originY;
      int32_t toY = std::min(cells.maxY, originY + kChunkMask) - originY;
      for (int32_t y = fromY; y <= toY; ++y)
        for (int32_t x = fromX; x <= toX; ++x)
          visit(chunk, static_cast<size_t>(y * kChunkSide + x), originX + x, originY + y);
    }
  }
}

template <typename Visit>
void CellGrid::ForEachCell(const CellRange& cells, Visit&& visit) const {
  VisitCells<false>(*this, cells, [&visit](const Chunk& chunk, size_t cell, int32_t x, int32_t y) {
    if (!chunk.cells[cell].empty()) visit(chunk.cells[cell].ids(), x, y);
  });
}

}  // namespace tw::engine
