// Filing ids in the cells of a sparse chunked grid, and finding them again.
#include "engine/physics2d/cell_grid.hpp"

#include <algorithm>
#include <cmath>

namespace tw::engine {
CellGrid::CellGrid(float cellSize) : cellSize_(cellSize), cellsPerUnit_(1 / cellSize) {}

uint64_t CellGrid::KeyOf(int32_t chunkX, int32_t chunkY) {
  return (uint64_t{static_cast<uint32_t>(chunkX)} << 32) | static_cast<uint32_t>(chunkY);
}

void CellGrid::Insert(uint32_t id, const CellRange& cells) {
  // A cell gets room for a crowd the first time it is used, so that walkers passing through
  // do not grow its storage one doubling at a time over the first minutes of play.
  constexpr size_t kFirstCapacity = 16;
  VisitCells<true>(*this, cells, [this, id](Chunk& chunk, size_t cell, int32_t, int32_t) {
    if (chunk.ids++ == 0) ++usedChunks_;
    std::vector<uint32_t>& ids = chunk.cells[cell];
    if (ids.capacity() == 0) ids.reserve(kFirstCapacity);
    ids.push_back(id);
  });
}

void CellGrid::Remove(uint32_t id, const CellRange& cells) {
  VisitCells<false>(*this, cells, [this, id](Chunk& chunk, size_t cell, int32_t, int32_t) {
    std::vector<uint32_t>& ids = chunk.cells[cell];
    auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end()) return;
    // Order within a cell does not matter: the last id takes the place of the removed one.
    *found = ids.back();
    ids.pop_back();
    if (--chunk.ids == 0) --usedChunks_;
  });
}

void CellGrid::DropEmptyChunks() {
  constexpr size_t kKeptEmptyChunks = 256;
  if (chunks_.size() - usedChunks_ <= std::max(kKeptEmptyChunks, 4 * usedChunks_)) return;
  std::erase_if(chunks_, [](const auto& entry) { return entry.second->ids == 0; });
}

}  // namespace tw::engine
